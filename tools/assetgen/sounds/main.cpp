// assetgen_sounds OUTDIR: writes every sound clip of the game as a mono 44.1 kHz
// Ogg Vorbis file (quality 3: about a tenth of the WAV size, and clean for
// these synthesised sounds), named by the game's clip lists. The same build
// gives the same files (the encoder's stream serial is fixed).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <vorbis/vorbisenc.h>

#include "Clips.h"
#include "game/core/AudioManagerClips.h"

namespace {

// The program renders three sets of clips, effects, music and voices, and passes each to WriteAll
// with its list of names. WriteAll pairs clips and names by index and has WriteVorbis encode each
// pair. WriteVorbis feeds samples through the Vorbis encoder into Ogg packets, and WritePages
// moves finished pages to disk. A failure at any stage returns false and ends the run with a
// non-zero exit code.
constexpr float kQuality = 0.3f;

// Without flush, pages come out only once enough data has gathered; with it, whatever is waiting
// is forced out. Each page points into the stream's own memory, so it is written before the next
// one is requested.
void WritePages(std::ofstream& o, ogg_stream_state& os, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        o.write(reinterpret_cast<const char*>(page.header), page.header_len);
        o.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

// Writes next to the target and renames, so a reader never sees half a file.
bool WriteVorbis(const std::filesystem::path& file, const snd::Buffer& samples) {
    std::error_code ec;
    // The error is not examined here, since a missing directory makes opening the file below fail.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path tmp = file.string() + ".tmp";
    bool ok = true;
    {
        // The inner scope closes this stream before the rename.
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        if (!o) return false;
        vorbis_info vi;
        vorbis_info_init(&vi);
        if (vorbis_encode_init_vbr(&vi, 1, snd::kRate, kQuality) != 0) {
            vorbis_info_clear(&vi);
            return false;
        }
        vorbis_comment vc;
        vorbis_comment_init(&vc);
        vorbis_dsp_state vd;
        vorbis_analysis_init(&vd, &vi);
        vorbis_block vb;
        vorbis_block_init(&vd, &vb);
        ogg_stream_state os;
        ogg_stream_init(&os, 1);
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &comments);
        ogg_stream_packetin(&os, &codebooks);
        // Vorbis in Ogg requires audio to begin on a fresh page, so the headers are flushed by
        // themselves.
        WritePages(o, os, /*flush=*/true);

        constexpr size_t kChunk = 4096;
        // Chunks of samples, then one empty write: the end of the stream.
        for (size_t at = 0;; at += kChunk) {
            // A loop of 320000 samples gives 78 full chunks, one of 512, and then zero. An empty
            // clip goes straight to zero.
            const size_t n = at < samples.size() ? std::min(kChunk, samples.size() - at) : 0;
            if (n == 0) {
                vorbis_analysis_wrote(&vd, 0);  // the end of the stream
            } else {
                float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
                // Clamps to full scale and fills the single channel.
                for (size_t i = 0; i < n; ++i) buffer[0][i] = std::fmax(-1.0f, std::fmin(1.0f, samples[at + i]));
                vorbis_analysis_wrote(&vd, static_cast<int>(n));
            }
            while (vorbis_analysis_blockout(&vd, &vb) == 1) {
                vorbis_analysis(&vb, nullptr);
                vorbis_bitrate_addblock(&vb);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                    ogg_stream_packetin(&os, &packet);
                    WritePages(o, os, /*flush=*/false);
                }
            }
            // Leaving only after the drain above lets the blocks released by the end marker reach
            // the file.
            if (n == 0) break;
        }
        WritePages(o, os, /*flush=*/true);
        ogg_stream_clear(&os);
        // Teardown runs in reverse order of setup, because the block depends on the encoder state
        // and that state on the info.
        vorbis_block_clear(&vb);
        vorbis_dsp_clear(&vd);
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
        // Stream errors persist, so one test stands for the page writes above.
        ok = static_cast<bool>(o);
    }
    if (!ok) return false;
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}

// A count mismatch is refused before anything is written, as one missing clip would shift later
// sounds onto wrong names. A failed write stops the set but leaves finished files in place.
template <class Names>
bool WriteAll(const std::filesystem::path& dir, std::string_view folder, const Names& names,
              const std::vector<snd::Buffer>& clips, int& count) {
    if (clips.size() != names.size()) {
        std::fprintf(stderr, "assetgen_sounds: %zu clips drawn for %zu names in %.*s\n", clips.size(), names.size(),
                     static_cast<int>(folder.size()), folder.data());
        return false;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        // The folder is joined to the name as plain text, so a subfolder must bring its own
        // trailing separator.
        const std::filesystem::path file = dir / (std::string(folder) + std::string(names[i]) + ".ogg");
        std::error_code gone;
        // The error is ignored because there is usually nothing to remove.
        std::filesystem::remove(std::filesystem::path(file).replace_extension(".wav"), gone);  // from older builds
        if (!WriteVorbis(file, clips[i])) {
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
    // The chain stops at the first failure, so later sets are not even rendered.
    const bool ok = WriteAll(dir, "", SE_NAMES, snd::Effects(), count) &&
                    WriteAll(dir, "", BGM_NAMES, snd::MusicLoops(), count) &&
                    WriteAll(dir, VOICE_GIRL_FOLDER, VOICE_GIRL_NAMES, snd::GirlVoices(), count);
    if (!ok) return 1;
    std::printf("assetgen_sounds: %d clips in %s\n", count, dir.string().c_str());
    return 0;
}
