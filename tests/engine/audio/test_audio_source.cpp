#include <gtest/gtest.h>

// The test sends SDL events the way the windowed backend hands them on.
#include <SDL2/SDL_events.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/internal/app/SdlEvents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/scene/World.h"
#include "support/Headless.h"

using namespace eng;
using audio_test::Tone;
using testing_support::HeadlessTest;

namespace {

class SilentAudioTest : public HeadlessTest {
protected:
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    AudioSystem* audio() { return AudioSystem::Of(&world()); }
};

TEST_F(SilentAudioTest, HeadlessRunsTheSilentBackend) {
    ASSERT_NE(audio(), nullptr);
    EXPECT_EQ(audio()->backend(), AudioSystem::Backend::Silent);
    EXPECT_TRUE(audio()->fallbackReason().empty());  // silence was asked for, not a failure
}

// A sound lasts its clip's length over its pitch, in frames of 1/60 s: it
// starts sounding at the end of the frame it was asked for.
TEST_F(SilentAudioTest, PlaysForTheClipsLengthOverItsPitch) {
    struct Case {
        double seconds;
        float pitch;
        int lastPlayingFrame;  // still playing after this many frames
    } cases[] = {{0.5, 1.0f, 30}, {0.5, 2.0f, 15}, {1.0, 0.5f, 120}, {0.25, 1.0f, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at pitch " << c.pitch);
        AudioSource* s = MakeSource(Tone(c.seconds));
        s->SetPitch(c.pitch);
        s->Play();
        EXPECT_TRUE(s->isPlaying());  // at once, before the audio step
        Frames(c.lastPlayingFrame);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_GT(s->time(), 0.0f);
        Frames(1);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_FLOAT_EQ(s->time(), 0.0f);  // over: back to the start
    }
}

TEST_F(SilentAudioTest, LoopingPlaysUntilStoppedAndTimeWraps) {
    AudioSource* s = MakeSource(Tone(0.5));
    s->Play();
    s->SetLoop(true);  // set after Play, in the same frame, as the music does
    Frames(40);        // 0.667 s: one pass and a third
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 39.0 / 60.0 - 0.5, 1e-4);
    Frames(600);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.5f);
    // Loop off: it ends at the end of the current pass.
    s->SetLoop(false);
    Frames(30);
    EXPECT_FALSE(s->isPlaying());
    s->SetLoop(true);
    s->Play();
    Frames(5);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(SilentAudioTest, OneShotsOverlapEachOtherAndTheSourcesOwnSound) {
    auto click = Tone(0.2, "click");
    AudioSource* s = MakeSource(Tone(1.0));
    const uint64_t before = audio()->OneShotCount();
    s->PlayOneShot(click);
    s->PlayOneShot(click, 0.5f);
    EXPECT_EQ(s->PlayingCount(), 2);
    Frames(1);
    EXPECT_EQ(audio()->OneShotCount(), before + 2);
    EXPECT_EQ(audio()->PlayingCount(), 2);
    // A later one-shot neither cuts the first two nor is cut by Play.
    Frames(5);
    s->PlayOneShot(click);
    s->Play();
    EXPECT_EQ(s->PlayingCount(), 4);
    Frames(7);  // the first two end (0.2 s = 12 frames after they started)
    EXPECT_EQ(s->PlayingCount(), 2);
    Frames(6);
    EXPECT_EQ(s->PlayingCount(), 1);  // only the one-second clip is left
    EXPECT_TRUE(s->isPlaying());
    // One-shots start from their own offset and never loop.
    s->Stop();
    s->SetLoop(true);
    s->PlayOneShot(click, 1.0f, 0.1f);
    Frames(6);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    // Stop ends one-shots too; a null clip plays nothing.
    s->PlayOneShot(click);
    s->PlayOneShot(nullptr);
    EXPECT_EQ(s->PlayingCount(), 1);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudioTest, TimeSetsTheStartAndSeeksWhilePlaying) {
    AudioSource* s = MakeSource(Tone(1.0));
    s->SetTime(0.5f);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    s->Play();
    Frames(30);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // from the start again
    Frames(10);
    s->SetTime(0.9f);
    EXPECT_FLOAT_EQ(s->time(), 0.9f);
    Frames(6);
    EXPECT_FALSE(s->isPlaying());
    // Past the end: nothing to play.
    s->SetTime(2.0f);
    s->Play();
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudioTest, PauseHoldsTheSourceAndTheSystemHoldsEverything) {
    AudioSource* a = MakeSource(Tone(0.5));
    AudioSource* b = MakeSource(Tone(0.5));
    a->Play();
    b->Play();
    Frames(10);
    a->Pause();
    EXPECT_FALSE(a->isPlaying());
    const float held = a->time();
    Frames(60);
    EXPECT_FLOAT_EQ(a->time(), held);
    EXPECT_FALSE(b->isPlaying());  // b ran on and ended
    a->UnPause();
    EXPECT_TRUE(a->isPlaying());
    Frames(20);
    EXPECT_TRUE(a->isPlaying());
    Frames(1);
    EXPECT_FALSE(a->isPlaying());

    b->Play();
    Frames(10);
    audio()->Pause();
    Frames(100);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_NEAR(b->time(), 9.0 / 60.0, 1e-4);
    audio()->Resume();
    Frames(20);
    EXPECT_TRUE(b->isPlaying());
    Frames(1);
    EXPECT_FALSE(b->isPlaying());
}

TEST_F(SilentAudioTest, BackgroundAndMinimiseHoldTheAudioUntilTheyEnd) {
    auto send = [](Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        DispatchSdlEvent(e);
    };
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(audio()->IsPaused());
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(audio()->IsPaused());
    send(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_TRUE(audio()->IsPaused());
    send(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(audio()->IsPaused());
    // The holds are separate: coming back from the background does not undo the game's own pause.
    audio()->Pause();
    send(SDL_APP_WILLENTERBACKGROUND);
    send(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_TRUE(audio()->IsPaused());
    audio()->Resume();
    EXPECT_FALSE(audio()->IsPaused());
}

TEST_F(SilentAudioTest, SwitchingTheObjectOffOrDestroyingItEndsItsSounds) {
    AudioSource* s = MakeSource(Tone(1.0));
    s->Play();
    s->PlayOneShot(s->clip());
    Frames(1);
    s->gameObject()->SetActive(false);
    EXPECT_EQ(audio()->PlayingCount(), 0);
    testing::internal::CaptureStderr();
    s->Play();  // an inactive source cannot play
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot play"), std::string::npos);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    s->Play();
    Destroy(s->gameObject());
    Frames(2);
    EXPECT_EQ(audio()->PlayingCount(), 0);
}

TEST_F(SilentAudioTest, PastTheVoiceLimitTheOldestOneShotMakesRoom) {
    AudioSource* music = MakeSource(Tone(5.0));
    music->Play();
    AudioSource* s = MakeSource(Tone(1.0));
    for (int i = 0; i < AudioSystem::kMaxVoices + 6; ++i) s->PlayOneShot(s->clip());
    Frames(1);
    EXPECT_EQ(audio()->PlayingCount(), AudioSystem::kMaxVoices);
    EXPECT_TRUE(music->isPlaying());  // the source's own sound is not the first to go
}

TEST_F(SilentAudioTest, CopiesKeepSettingsButPlayNothing) {
    AudioSource* s = MakeSource(Tone(1.0));
    s->SetVolume(0.3f);
    s->SetPitch(9.0f);  // kept within range
    s->SetLoop(true);
    s->Play();
    GameObject* copy = Instantiate(s->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(c->volume(), 0.3f);
    EXPECT_FLOAT_EQ(c->pitch(), 4.0f);
    EXPECT_TRUE(c->loop());
    EXPECT_EQ(c->clip(), s->clip());
    EXPECT_FALSE(c->isPlaying());
}

// The SDL_mixer backend, on SDL's dummy driver when no real device is asked for.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        world_ = std::make_unique<World>();
        audio_ = AudioSystem::Install(*world_, AudioSystem::Backend::Mixer);
        if (audio_->backend() != AudioSystem::Backend::Mixer)
            GTEST_SKIP() << "no audio device here: " << audio_->fallbackReason();
    }
    void TearDown() override { world_.reset(); }
    void Frame() { world_->Frame(1.0f / 60.0f); }
    // Frames with real time passing, until `done` or `seconds` of real time.
    bool RunFor(double seconds, const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }

    std::unique_ptr<World> world_;
    AudioSystem* audio_ = nullptr;
};

TEST_F(MixerAudioTest, PlaysOverlapsAndEndsWhenTheDeviceHasPlayedIt) {
    AudioSource* s = MakeSource(Tone(0.08));
    s->PlayOneShot(s->clip());
    s->PlayOneShot(s->clip());
    Frame();
    EXPECT_EQ(audio_->PlayingCount(), 2);
    // The device, not the frame clock, says when a sound is over: one frame
    // of game time has passed, but real time runs on.
    EXPECT_TRUE(RunFor(3.0, [&] { return !s->isPlaying(); }));
}

TEST_F(MixerAudioTest, LoopingAndPitchedSoundsAndThePauseHold) {
    AudioSource* loop = MakeSource(Tone(0.05));
    loop->SetLoop(true);
    loop->SetPitch(1.5f);  // a resampled copy of the clip
    loop->Play();
    AudioSource* shot = MakeSource(Tone(0.05, "shot", 880));
    shot->SetPitch(0.5f);
    audio_->Pause();
    shot->Play();
    Frame();
    // Held: even as real time passes, the held sound does not finish.
    RunFor(0.4, [] { return false; });
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    audio_->Resume();
    EXPECT_TRUE(RunFor(3.0, [&] { return !shot->isPlaying(); }));
    EXPECT_TRUE(loop->isPlaying());  // many passes later
    loop->SetPitch(1.0f);
    Frame();
    EXPECT_TRUE(loop->isPlaying());
    loop->Stop();
    Frame();
    EXPECT_EQ(audio_->PlayingCount(), 0);
}

// The game's own audio opens the device off the start path: a sound asked for
// before the device answered keeps its time and goes on on the device.
TEST(AudioBackgroundOpenTest, SoundsStartedBeforeTheDeviceOpenedGoOnOnIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    World w;
    auto* audio = w.AddService(std::make_unique<AudioSystem>(w, AudioSystem::Backend::Mixer, /*inBackground=*/true));
    EXPECT_EQ(audio->backend(), AudioSystem::Backend::Silent);  // nothing opened yet
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->SetClip(Tone(0.5));
    s->Play();
    w.Frame(1.0f / 60.0f);
    if (!audio->WaitForDevice()) GTEST_SKIP() << "no audio device here: " << audio->fallbackReason();
    EXPECT_EQ(audio->backend(), AudioSystem::Backend::Mixer);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio->PlayingCount(), 1);
    EXPECT_EQ(audio->StartedCount(), 1u);  // taken over, not started twice
}

TEST(AudioFallbackTest, NoDeviceMeansTheSilentBackendWithTheReason) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        World w;
        AudioSystem* audio = AudioSystem::Install(w, AudioSystem::Backend::Mixer);
        EXPECT_EQ(audio->backend(), AudioSystem::Backend::Silent);
        EXPECT_FALSE(audio->fallbackReason().empty());
        // Still keeps time.
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->SetClip(Tone(0.1));
        s->Play();
        for (int i = 0; i < 5; ++i) w.Frame(1.0f / 60.0f);
        EXPECT_TRUE(s->isPlaying());
        for (int i = 0; i < 2; ++i) w.Frame(1.0f / 60.0f);
        EXPECT_FALSE(s->isPlaying());
    }
    if (old) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
