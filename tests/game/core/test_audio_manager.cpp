/*
 * Drives the audio manager frame by frame in a headless world and checks clip loading, stored
 * switches, effects, music and voices. A play request only takes effect in a later frame, so the
 * tests run frames between asking and checking, while stops without a fade show at once. Results
 * are read from the manager's clip and channel lists, the audio system's counters, the settings
 * and the captured log. Frames last 1/60 s, which turns every delay and fade into a frame count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioManager.h"
#include "support/Headless.h"

using namespace eng;
using game::AudioManager;
using testing_support::HeadlessTest;
using SE = AudioManager::SE_INDEX;
using BGM = AudioManager::BGM_INDEX;
using GIRL = AudioManager::VOICE_GIRL_INDEX;
using BOY = AudioManager::VOICE_BOY_INDEX;

namespace {

class AudioManagerTest : public HeadlessTest {
protected:
    // The manager as the scene places it: its data is filled in before it wakes.
    AudioManager* Make(const std::function<void(AudioManager&)>& data = {}) {
        // The batch holds back waking until it is closed, so clip names replaced by `data` are in
        // place when the manager loads its clips. The parent is there so that a test can see the
        // manager detach from it.
        world().BeginAwakeBatch();
        GameObject* parent = GameObject::Create("Managers");
        auto* m = GameObject::Create("AudioManager", parent->transform())->AddComponent<AudioManager>();
        if (data) data(*m);
        world().EndAwakeBatch();
        return m;
    }
    // Names come in child order. A channel is named after its index, so the list shows which
    // channels exist and in what order they were made.
    static std::vector<std::string> ChildNames(const AudioManager* m) {
        std::vector<std::string> names;
        for (Transform* c : m->transform()->Children()) names.push_back(c->gameObject()->name());
        return names;
    }
    AudioSystem* audio() { return AudioSystem::Of(&world()); }
    // Runs frames and answers what the log said meanwhile.
    std::string FramesLogged(int n) {
        // GoogleTest allows one stderr capture at a time, so this must not be called while a test
        // has its own capture open.
        testing::internal::CaptureStderr();
        Frames(n);
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(AudioManagerTest, StandsAloneAndLoadsEveryClip) {
    AudioManager* m = Make();
    EXPECT_EQ(m->transform()->Parent(), nullptr);  // detached from the scene data's parent
    EXPECT_EQ(AudioManager::Instance(), m);
    EXPECT_TRUE(m->IsLoadResource());  // nothing was missing, so nothing to wait for
    ASSERT_EQ(m->mSeResources.size(), 12u);
    ASSERT_EQ(m->mBgmResources.size(), 2u);
    ASSERT_EQ(m->mVoiceGirlResources.size(), 11u);
    EXPECT_TRUE(m->mVoiceBoyResources.empty());
    for (const auto* list : {&m->mSeResources, &m->mBgmResources, &m->mVoiceGirlResources})
        for (const auto& clip : *list) EXPECT_NE(clip, nullptr);
    // The channel lists have one slot per clip from the start, but the slots stay empty until
    // something is played; the missing children below show that.
    EXPECT_EQ(m->mSeObjs.size(), 12u);
    EXPECT_EQ(m->mBgmObjs.size(), 2u);
    EXPECT_EQ(m->mVoiceGirlObjs.size(), 11u);
    EXPECT_TRUE(m->mVoiceBoyObjs.empty());
    EXPECT_TRUE(m->transform()->Children().empty());  // channels come with the first play
}

TEST_F(AudioManagerTest, MissingClipsAreAskedForAgainAndLeaveEmptyEntries) {
    testing::internal::CaptureStderr();
    // Entry 3 is the cracker played below. A name that climbs out of the sound folder ends like a
    // missing one, as a null entry.
    AudioManager* m = Make([](AudioManager& a) {
        a.arraySeName[3] = "no_such_clip";
        a.arrayVoiceGirlName[0] = "../../etc/passwd";
    });
    EXPECT_FALSE(m->IsLoadResource());
    Frames(1);
    EXPECT_FALSE(m->IsLoadResource());  // the second request is still in flight
    Frames(2);
    testing::internal::GetCapturedStderr();
    // True means that loading is over, not that every clip was found: two entries are still null.
    // They keep their places, so entry 4 is not shifted.
    EXPECT_TRUE(m->IsLoadResource());
    EXPECT_EQ(m->mSeResources[3], nullptr);
    EXPECT_EQ(m->mVoiceGirlResources[0], nullptr);
    EXPECT_NE(m->mSeResources[4], nullptr);
    // Its channel exists and plays nothing.
    m->SePlay(SE::CRACKER);
    Frames(1);
    ASSERT_TRUE(m->mSeObjs[3]);
    EXPECT_FALSE(m->IsSePlaying(SE::CRACKER));
    EXPECT_EQ(audio()->PlayingCount(), 0);
}

TEST_F(AudioManagerTest, FreshInstallHasEverySwitchOnAndWritesGoToTheirKeys) {
    // With nothing stored, each switch counts as on.
    AudioManager* m = Make();
    EXPECT_TRUE(m->IsSeFlg());
    EXPECT_TRUE(m->IsBgmFlg());
    EXPECT_TRUE(m->IsVoiceFlg());

    m->ReverseVoiceFlg();
    EXPECT_FALSE(m->IsVoiceFlg());
    // The fallback of -1 tells a stored 0 from a missing key. The effects key is still absent, so
    // reversing one switch does not write the others.
    EXPECT_EQ(Prefs::GetInt("PREF_VOICE_FLG", -1), 0);
    EXPECT_EQ(Prefs::GetInt("PREF_BGM_FLG", 1), 1);
    EXPECT_FALSE(Prefs::HasKey("PREF_SE_FLG"));
    m->ReverseVoiceFlg();
    EXPECT_EQ(Prefs::GetInt("PREF_VOICE_FLG", -1), 1);

    m->SetSoundFlg(0);
    for (const char* key : {"PREF_SE_FLG", "PREF_BGM_FLG", "PREF_VOICE_FLG"}) EXPECT_EQ(Prefs::GetInt(key, -1), 0);
    EXPECT_FALSE(m->IsSeFlg() || m->IsBgmFlg() || m->IsVoiceFlg());
}

TEST_F(AudioManagerTest, StoredSwitchesAreReadAndOnlyOneMeansOn) {
    // Stored before the manager exists, so the switches below come from the settings and not from
    // its own writes.
    Prefs::SetInt("PREF_SE_FLG", 2);
    Prefs::SetInt("PREF_BGM_FLG", 0);
    AudioManager* m = Make();
    EXPECT_FALSE(m->IsSeFlg());
    EXPECT_FALSE(m->IsBgmFlg());
    EXPECT_TRUE(m->IsVoiceFlg());
    m->ReverseSeFlg();  // 2 is not 0: reversing turns it to 0
    EXPECT_EQ(Prefs::GetInt("PREF_SE_FLG", -1), 0);
    // Reversing turns 0 into 1 and anything else into 0. A stored 2 therefore reads as off and is
    // still off after one reversal, while the music's 0 becomes on.
    m->ReverseBgmFlg();
    EXPECT_TRUE(m->IsBgmFlg());
}

TEST_F(AudioManagerTest, EffectChannelsComeWithTheFirstPlayUnlessEffectsAreOff) {
    AudioManager* m = Make();
    // With effects off, a request makes no channel at all, not merely a silent one.
    m->SetSeFlg(0);
    m->SePlay(SE::CRUSH_GLASS);
    Frames(2);
    EXPECT_TRUE(m->transform()->Children().empty());
    EXPECT_EQ(audio()->StartedCount(), 0u);

    m->SetSeFlg(1);
    // The fourth argument is the volume, read back below as 0.7, and the last is the delay in
    // seconds. Even a delay of 0 waits for the next frame.
    m->SePlay(SE::CRUSH_GLASS, false, 0, 0.7f, 1, 0);
    EXPECT_TRUE(m->transform()->Children().empty());  // never in the frame it was asked for
    Frames(1);
    EXPECT_EQ(ChildNames(m), std::vector<std::string>{"CRUSH_GLASS"});
    ASSERT_TRUE(m->mSeObjs[11]);
    EXPECT_EQ(m->mSeObjs[11]->clip()->name(), "se_crush_glass");
    EXPECT_FLOAT_EQ(m->mSeObjs[11]->volume(), 0.7f);
    EXPECT_TRUE(m->IsSePlaying(SE::CRUSH_GLASS));
    m->SePlay(SE::CRUSH_GLASS);
    Frames(1);
    EXPECT_EQ(m->transform()->Children().size(), 1u);  // the channel is reused
}

TEST_F(AudioManagerTest, TwoButtonPressesInOneFrameBothSound) {
    AudioManager* m = Make();
    m->SePlay(SE::BUTTON_COMMON);
    m->SePlay(SE::BUTTON_COMMON);
    Frames(1);
    ASSERT_TRUE(m->mSeObjs[0]);
    // Both presses share one channel, and the second does not cut off the first.
    EXPECT_EQ(m->mSeObjs[0]->PlayingCount(), 2);
    EXPECT_EQ(audio()->OneShotCount(), 2u);
}

TEST_F(AudioManagerTest, CrackerBurstSoundsAtItsThreeDelays) {
    AudioManager* m = Make();
    // Each request keeps its own delay: 0.15 s is 9 frames, so the count becomes 2 at index 8, and
    // 0.3 s is 18 frames, so it becomes 3 at index 17.
    for (float delay : {0.0f, 0.15f, 0.3f}) m->SePlay(SE::CRACKER, false, 0, 0.6f, 1, delay);
    // Frames of 1/60 s: the first at once, the others 9 and 18 frames in.
    const int expected[] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3};
    for (int frame = 0; frame < 19; ++frame) {
        Frames(1);
        EXPECT_EQ(audio()->OneShotCount(), static_cast<uint64_t>(expected[frame])) << "frame " << frame + 1;
    }
    EXPECT_EQ(m->mSeObjs[3]->PlayingCount(), 3);  // overlapping, a 0.7 s burst each
}

TEST_F(AudioManagerTest, StoppingEffects) {
    AudioManager* m = Make();
    testing::internal::CaptureStderr();
    // For the stop methods MAX_NUM is a valid argument that means every channel, which is used
    // again at the end of this test.
    m->SeStop(SE::MAX_NUM);  // before anything played: nothing to do, nothing to say
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(m->transform()->Children().empty());

    m->SePlay(SE::CHEER_JOY);
    m->SePlay(SE::UNLOCK);
    m->SePlay(SE::SCORE_IN);
    Frames(1);
    EXPECT_EQ(audio()->PlayingCount(), 3);
    m->SeStop(SE::UNLOCK);
    EXPECT_FALSE(m->IsSePlaying(SE::UNLOCK));
    EXPECT_TRUE(m->IsSePlaying(SE::CHEER_JOY));
    m->SeStop(SE::MAX_NUM);
    EXPECT_EQ(audio()->PlayingCount(), 0);
}

TEST_F(AudioManagerTest, IndicesOutOfRangeSayOverIndexAndDoNothing) {
    AudioManager* m = Make();
    // Effects run from 0 to 11. Playing and asking already fail at 12, which is MAX_NUM, but
    // stopping accepts 12 as "all" and fails from 13 on.
    const auto se12 = static_cast<SE>(12), se13 = static_cast<SE>(13), seNeg = static_cast<SE>(-1);
    // Played: only once the delay has run out.
    m->SePlay(se12, false, 0, 1, 1, 0.3f);
    // 0.3 s is 18 frames: 17 pass in silence and the index is only looked at in the 18th.
    EXPECT_EQ(FramesLogged(17), "");
    EXPECT_NE(FramesLogged(1).find("Over Index"), std::string::npos);

    // The stop calls use MAX_NUM + 1 (13, 3, 12 and 1) because MAX_NUM itself stops everything;
    // the others use MAX_NUM or a negative index. The boy list is empty, so its MAX_NUM is 0 and
    // no boy index is valid.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"SeStop 13", [&] { m->SeStop(se13); }},
        {"IsSePlaying 12", [&] { EXPECT_FALSE(m->IsSePlaying(se12)); }},
        {"ChangeSePitch -1", [&] { m->ChangeSePitch(seNeg, 2); }},
        {"BgmStop 3", [&] { m->BgmStop(static_cast<BGM>(3), true); }},
        {"IsBgmPlaying MAX_NUM", [&] { EXPECT_FALSE(m->IsBgmPlaying(BGM::MAX_NUM)); }},
        {"ChangeBgmPitch 2", [&] { m->ChangeBgmPitch(BGM::MAX_NUM, 2); }},
        {"VoiceStop girl 12", [&] { m->VoiceStop(static_cast<GIRL>(12)); }},
        {"IsVoicePlaying girl MAX_NUM", [&] { EXPECT_FALSE(m->IsVoicePlaying(GIRL::MAX_NUM)); }},
        {"IsVoicePlaying boy 0", [&] { EXPECT_FALSE(m->IsVoicePlaying(BOY::MAX_NUM)); }},
        {"ChangeVoicePitch boy 0", [&] { m->ChangeVoicePitch(BOY::MAX_NUM, 2); }},
        {"VoiceStop boy 1", [&] { m->VoiceStop(static_cast<BOY>(1)); }},
    };
    for (const auto& [what, call] : calls) {
        SCOPED_TRACE(what);
        // Each call gets a capture of its own, so a message from one cannot pass for the next.
        testing::internal::CaptureStderr();
        call();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Over Index"), std::string::npos);
    }
    // Played from a task: said one frame later.
    for (const auto& [what, call] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"BgmPlay MAX_NUM", [&] { m->BgmPlay(BGM::MAX_NUM); }},
             {"VoicePlay girl MAX_NUM", [&] { m->VoicePlay(GIRL::MAX_NUM); }},
             {"VoicePlay boy 0", [&] { m->VoicePlay(BOY::MAX_NUM); }},
         }) {
        SCOPED_TRACE(what);
        call();
        EXPECT_NE(FramesLogged(1).find("Over Index"), std::string::npos);
    }
    EXPECT_TRUE(m->transform()->Children().empty());
    EXPECT_EQ(audio()->StartedCount(), 0u);
}

TEST_F(AudioManagerTest, MusicWaitsForTheMusicBeforeItAndFadesInOnRealTime) {
    AudioManager* m = Make();
    Time::SetTimeScale(0);  // a paused game still fades its music
    // Both pieces are asked for in the same frame. The second has no channel until the first has
    // ended, so slot 0 stays empty meanwhile.
    m->BgmPlay(BGM::MENU, false, 0, 0.8f, 1, 0);
    m->BgmPlay(BGM::MAIN_GAME, true, 0, 1, 1, 0);
    Frames(1);
    ASSERT_TRUE(m->mBgmObjs[1]);
    EXPECT_TRUE(m->IsBgmPlaying(BGM::MENU));
    EXPECT_FALSE(m->mBgmObjs[0]);  // still waiting
    EXPECT_FLOAT_EQ(m->mBgmObjs[1]->volume(), 0.0f);
    Frames(6);
    // The fade in takes 15 frames, a quarter of a second: after 6 of them the volume is 0.8 x 6 /
    // 15 = 0.32.
    EXPECT_NEAR(m->mBgmObjs[1]->volume(), 0.8f * 6 / 15, 1e-3);
    Frames(9);
    EXPECT_FLOAT_EQ(m->mBgmObjs[1]->volume(), 0.8f);
    // Still the menu's index: a piece that waits does not count as the last one until it starts.
    EXPECT_EQ(m->lastBgmNo, 1);

    const double menuSeconds = m->mBgmResources[1]->LengthExact();
    // By now 1 + 6 + 9 = 16 frames have run since the request, which is the 16 added to the
    // difference below.
    const int64_t before = app->FramesRun();
    ASSERT_TRUE(app->RunUntil([&] { return m->IsBgmPlaying(BGM::MAIN_GAME); }, 1000));
    // The next piece starts in the frame after the first one ends.
    EXPECT_NEAR((app->FramesRun() - before + 16) / 60.0, menuSeconds, 3.0 / 60);
    EXPECT_FALSE(m->IsBgmPlaying(BGM::MENU));
    EXPECT_EQ(m->lastBgmNo, 0);
    EXPECT_EQ(m->selectBgmNo, 0);
    EXPECT_TRUE(m->mBgmObjs[0]->loop());
}

TEST_F(AudioManagerTest, MusicFadesOutOverHalfASecondThenStops) {
    AudioManager* m = Make();
    // First the one channel is stopped, then all of them. The second pass plays the piece afresh,
    // since the first one ended with it stopped.
    for (BGM which : {BGM::MAIN_GAME, BGM::MAX_NUM}) {
        SCOPED_TRACE(static_cast<int>(which));
        m->BgmPlay(BGM::MAIN_GAME);
        // 20 frames outlast the 15 of a fade in, so no fade is still running when the volume is
        // set to 0.6.
        Frames(20);
        ASSERT_TRUE(m->IsBgmPlaying(BGM::MAIN_GAME));
        m->BgmVolumeChange(0.6f);
        m->BgmStop(which, true);
        // Halfway through the 30 frames. Alone, the channel goes from 0.6 to 0.3; with all, the
        // shared value goes from 1 to 0.5 and pulls the channel down from 0.6 to that.
        Frames(15);
        EXPECT_TRUE(m->IsBgmPlaying(BGM::MAIN_GAME));
        // From its own volume when one channel fades; from 1 (only ever lowering) when all do.
        EXPECT_NEAR(m->mBgmObjs[0]->volume(), which == BGM::MAX_NUM ? 0.5f : 0.3f, 1e-3);
        Frames(15);
        EXPECT_FALSE(m->IsBgmPlaying(BGM::MAIN_GAME));
    }
}

TEST_F(AudioManagerTest, FadingAllMusicOnlyLowersLouderChannels) {
    AudioManager* m = Make();
    // Playing the menu once creates channel 1. It has to be stopped again, or the main piece would
    // wait for it to end.
    m->BgmPlay(BGM::MENU);
    Frames(1);
    m->BgmStop(BGM::MENU);
    m->BgmPlay(BGM::MAIN_GAME);
    Frames(20);
    m->mBgmObjs[1]->SetVolume(0.3f);
    // 2 is MAX_NUM, which makes the fade step below apply to all channels. It is called by hand
    // here, so the fade value is exactly 0.5: channel 0 comes down to it and channel 1, at 0.3, is
    // left alone.
    m->selectBgmNo = 2;
    m->SetBgmFade(0.5f);
    EXPECT_FLOAT_EQ(m->mBgmObjs[0]->volume(), 0.5f);
    EXPECT_FLOAT_EQ(m->mBgmObjs[1]->volume(), 0.3f);
    m->CompleteFadeBgm();
    EXPECT_FALSE(m->IsBgmPlaying(BGM::MAIN_GAME));
    // Music off: nothing new starts.
    m->SetBgmFlg(0);
    // Restarting brings back the piece played last, looped, but it obeys the music switch.
    m->RestartPlay();
    Frames(2);
    EXPECT_FALSE(m->IsBgmPlaying(BGM::MAIN_GAME));
    m->SetBgmFlg(1);
    m->RestartPlay();
    Frames(1);
    EXPECT_TRUE(m->IsBgmPlaying(BGM::MAIN_GAME));
    EXPECT_TRUE(m->mBgmObjs[0]->loop());
}

TEST_F(AudioManagerTest, GirlVoicesOverlapAndFadeWhenAsked) {
    AudioManager* m = Make();
    // The last argument asks for a fade in: BALL stands at its 0.7 from the first frame, while
    // SAFE starts at 0 and reaches 1 after 15 frames.
    m->VoicePlay(GIRL::BALL, false, 0, 0.7f, 1, 0, false);
    m->VoicePlay(GIRL::SAFE, false, 0, 1.0f, 1, 0, true);
    Frames(1);
    EXPECT_EQ(ChildNames(m), (std::vector<std::string>{"BALL", "SAFE"}));
    EXPECT_TRUE(m->IsVoicePlaying(GIRL::BALL));  // voices do not wait for each other
    EXPECT_TRUE(m->IsVoicePlaying(GIRL::SAFE));
    EXPECT_FLOAT_EQ(m->mVoiceGirlObjs[0]->volume(), 0.7f);
    EXPECT_FLOAT_EQ(m->mVoiceGirlObjs[9]->volume(), 0.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(m->mVoiceGirlObjs[9]->volume(), 1.0f);
    EXPECT_EQ(m->lastVoiceGirlNo, 9);
    // No index is given: the change goes to the voice played last, here SAFE in slot 9.
    m->VoiceVolumeChange(AudioManager::AUDIO_TYPE::VOICE_GIRL, 0.4f);
    EXPECT_FLOAT_EQ(m->mVoiceGirlObjs[9]->volume(), 0.4f);

    // A single voice fades out even when it has already finished.
    Frames(60);
    ASSERT_FALSE(m->IsVoicePlaying(GIRL::BALL));
    m->VoiceStop(GIRL::BALL, true);
    EXPECT_TRUE(Tween::IsTweening(m->mVoiceGirlObjs[0]->gameObject()));
    // This also restarts the last voice, and looped, so SAFE is sure to be sounding when all
    // voices are told to stop.
    m->RestartPlayVoice(AudioManager::AUDIO_TYPE::VOICE_GIRL);
    Frames(1);
    EXPECT_TRUE(m->IsVoicePlaying(GIRL::SAFE));
    EXPECT_TRUE(m->mVoiceGirlObjs[9]->loop());
    m->VoiceStop(GIRL::MAX_NUM, true);
    // One frame more than the 30 of the half-second fade out.
    Frames(31);
    EXPECT_FALSE(m->IsVoicePlaying(GIRL::SAFE));

    // Voices off: nothing plays.
    m->SetVoiceFlg(0);
    m->VoicePlay(GIRL::OUT);
    Frames(1);
    // OUT has not been played before, so an empty slot 7 proves that the request made no channel.
    EXPECT_FALSE(m->mVoiceGirlObjs[7]);
}

}  // namespace
