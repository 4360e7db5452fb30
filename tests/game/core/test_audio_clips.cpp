// Every clip the audio manager names is a generated file that the game can
// play: present, mono 44.1 kHz Ogg Vorbis that the engine decodes, not clipped,
// of a sensible length.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "game/core/AudioManager.h"
#include "game/core/AudioManagerClips.h"

namespace {

TEST(GeneratedClipsTest, EveryClipTheManagerNamesIsAPlayableVorbisFile) {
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
    // Lossy coding leaves a whisper (3 % of full scale at most) where the
    // synthesis had exact silence: the smear of a sharp attack.
    constexpr int kWhisper = 1000;
    int checked = 0;
    for (const List& list : lists) {
        for (const std::string& name : list.names) {
            SCOPED_TRACE(list.folder + name);
            ASSERT_TRUE(eng::Resources::Find("sounds/" + list.folder + name + ".ogg"))
                << "not generated under " << eng::Resources::AssetRoot();
            const auto clip = eng::Resources::Load<eng::AudioClip>(list.folder + name);
            ASSERT_TRUE(clip);
            EXPECT_FALSE(clip->IsDecoded());  // only the header was read
            EXPECT_EQ(clip->channels(), 1);
            EXPECT_EQ(clip->frequency(), 44100);
            EXPECT_GE(clip->LengthExact(), list.minSeconds);
            EXPECT_LE(clip->LengthExact(), list.maxSeconds);
            const std::vector<int16_t>& s = clip->samples();
            ASSERT_EQ(s.size(), clip->frames());
            int peak = 0, biggestStep = 0;
            for (size_t i = 0; i < s.size(); ++i) {
                peak = std::max(peak, std::abs(static_cast<int>(s[i])));
                if (i) biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
            }
            EXPECT_LT(peak, 32700);  // headroom: never at full scale
            EXPECT_GT(peak, 8000);   // and not a near-silent file
            if (list.loop) {
                // Seamless: the wrap from the last sample to the first is no bigger a jump than the music makes anyway.
                EXPECT_LE(std::abs(s.back() - s.front()), biggestStep + kWhisper);
            } else {
                // One-shots start and end on silence, so they never click.
                EXPECT_LE(std::abs(s.front()), kWhisper);
                EXPECT_LE(std::abs(s.back()), kWhisper);
            }
            checked++;
        }
    }
    EXPECT_EQ(checked, 25);
}

}  // namespace
