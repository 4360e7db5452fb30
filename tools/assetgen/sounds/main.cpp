// assetgen_sounds OUTDIR: writes every sound clip of the game as a 16-bit mono
// 44.1 kHz WAV file, named by the game's clip lists. Deterministic; runs in a
// fraction of a second.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "Clips.h"
#include "game/core/AudioManagerClips.h"

namespace {

void Put16(std::ofstream& o, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    o.write(b, 2);
}
void Put32(std::ofstream& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Writes next to the target and renames, so a reader never sees half a file.
bool WriteWav(const std::filesystem::path& file, const snd::Buffer& samples) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        if (!o) return false;
        const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
        o.write("RIFF", 4);
        Put32(o, 36 + dataBytes);
        o.write("WAVE", 4);
        o.write("fmt ", 4);
        Put32(o, 16);
        Put16(o, 1);  // PCM
        Put16(o, 1);  // mono
        Put32(o, snd::kRate);
        Put32(o, snd::kRate * 2);
        Put16(o, 2);
        Put16(o, 16);
        o.write("data", 4);
        Put32(o, dataBytes);
        for (float s : samples) {
            const long v = std::lround(std::fmax(-1.0f, std::fmin(1.0f, s)) * 32767.0f);
            Put16(o, static_cast<uint16_t>(static_cast<int16_t>(v)));
        }
        if (!o) return false;
    }
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}

template <class Names>
bool WriteAll(const std::filesystem::path& dir, std::string_view folder, const Names& names,
              const std::vector<snd::Buffer>& clips, int& count) {
    if (clips.size() != names.size()) {
        std::fprintf(stderr, "assetgen_sounds: %zu clips drawn for %zu names in %.*s\n", clips.size(), names.size(),
                     static_cast<int>(folder.size()), folder.data());
        return false;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const std::filesystem::path file = dir / (std::string(folder) + std::string(names[i]) + ".wav");
        if (!WriteWav(file, clips[i])) {
            std::fprintf(stderr, "assetgen_sounds: cannot write %s\n", file.string().c_str());
            return false;
        }
        count++;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen_sounds OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    using namespace game::clips;
    int count = 0;
    const bool ok = WriteAll(dir, "", SE_NAMES, snd::Effects(), count) &&
                    WriteAll(dir, "", BGM_NAMES, snd::MusicLoops(), count) &&
                    WriteAll(dir, VOICE_GIRL_FOLDER, VOICE_GIRL_NAMES, snd::GirlVoices(), count);
    if (!ok) return 1;
    std::printf("assetgen_sounds: %d clips in %s\n", count, dir.string().c_str());
    return 0;
}
