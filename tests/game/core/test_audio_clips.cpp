// Every clip the audio manager names is a generated file that the game can
// play: present, 16-bit mono 44.1 kHz PCM WAV, not clipped, of a sensible length.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/core/AudioManager.h"
#include "game/core/AudioManagerClips.h"

namespace {

struct Wav {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
    std::string error;
};

uint32_t Le(const std::vector<char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return v;
}

// A strict reader: the RIFF layout exactly as players expect it.
Wav Read(const std::filesystem::path& file) {
    Wav w;
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        w.error = "not RIFF/WAVE";
        return w;
    }
    if (Le(b, 4, 4) != b.size() - 8) w.error = "RIFF size does not match the file";
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id(b.data() + at, 4);
        const uint32_t size = Le(b, at + 4, 4);
        if (at + 8 + size > b.size()) {
            w.error = "chunk " + id + " runs past the end";
            return w;
        }
        if (id == "fmt ") {
            w.format = static_cast<uint16_t>(Le(b, at + 8, 2));
            w.channels = static_cast<uint16_t>(Le(b, at + 10, 2));
            w.rate = Le(b, at + 12, 4);
            w.bits = static_cast<uint16_t>(Le(b, at + 22, 2));
        } else if (id == "data") {
            w.samples.resize(size / 2);
            std::memcpy(w.samples.data(), b.data() + at + 8, w.samples.size() * 2);
        }
        at += 8 + size + (size & 1);
    }
    return w;
}

TEST(GeneratedClipsTest, EveryClipTheManagerNamesIsAPlayableWav) {
    struct List {
        const std::vector<std::string>& names;
        std::string folder;
        double minSeconds, maxSeconds;
        bool loop;
    };
    game::AudioManager defaults;  // the name lists as the scene gets them
    ASSERT_EQ(defaults.arraySeName.size(), game::clips::SE_NAMES.size());
    const List lists[] = {
        {defaults.arraySeName, "", 0.02, 2.0, false},
        {defaults.arrayBgmName, "", 3.0, 15.0, true},
        {defaults.arrayVoiceGirlName, "Girl/", 0.2, 1.5, false},
        {defaults.arrayVoiceBoyName, "Boy/", 0, 0, false},
    };
    int checked = 0;
    for (const List& list : lists) {
        for (const std::string& name : list.names) {
            SCOPED_TRACE(list.folder + name);
            const auto file = eng::Resources::Find("sounds/" + list.folder + name + ".wav");
            ASSERT_TRUE(file) << "not generated under " << eng::Resources::AssetRoot();
            const Wav w = Read(*file);
            ASSERT_EQ(w.error, "");
            EXPECT_EQ(w.format, 1);
            EXPECT_EQ(w.channels, 1);
            EXPECT_EQ(w.rate, 44100u);
            EXPECT_EQ(w.bits, 16);
            const double seconds = static_cast<double>(w.samples.size()) / 44100.0;
            EXPECT_GE(seconds, list.minSeconds);
            EXPECT_LE(seconds, list.maxSeconds);
            int peak = 0, biggestStep = 0;
            for (size_t i = 0; i < w.samples.size(); ++i) {
                peak = std::max(peak, std::abs(static_cast<int>(w.samples[i])));
                if (i) biggestStep = std::max(biggestStep, std::abs(w.samples[i] - w.samples[i - 1]));
            }
            EXPECT_LT(peak, 32000);  // headroom: never at full scale
            EXPECT_GT(peak, 8000);   // and not a near-silent file
            if (list.loop) {
                // Seamless: the wrap from the last sample to the first is no bigger a jump than the music makes anyway.
                EXPECT_LE(std::abs(w.samples.back() - w.samples.front()), biggestStep);
            } else {
                // One-shots start and end on silence, so they never click.
                EXPECT_EQ(w.samples.front(), 0);
                EXPECT_EQ(w.samples.back(), 0);
            }
            checked++;
        }
    }
    EXPECT_EQ(checked, 25);
}

}  // namespace
