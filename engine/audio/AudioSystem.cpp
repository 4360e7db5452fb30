/*
 * Keeps a list of voices, one per sound, and plays them on mixer channels or, without a device, by
 * clock alone. StartVoice() only records a voice; Step() later reads its source's current
 * settings, starts it, advances its position and decides when it is over. Ending a voice marks it
 * and frees its channel at once, but the entry stays in the list until the sweep that closes
 * Step(). A device opened on another thread is handed over through openDone and taken up in Step()
 * or WaitForDevice(), where voices already keeping time are pushed to it.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/internal/app/SdlEvents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/internal/audio/MixerBackend.h"

namespace eng {

namespace {
// What holds the audio: the app's own Pause(), the app in the background, a
// minimised window. Audio plays only when nothing holds it.
enum Hold : unsigned { kHoldCall = 1, kHoldBackground = 2, kHoldMinimised = 4 };

// Process-wide, so several worlds without a device still print the message once.
bool gToldSilent = false;

// Frame clocks are sums of float steps: a sound within a microsecond of its
// end is over, so 30 frames of 1/60 s play a half-second clip exactly.
constexpr double kEndSlack = 1e-6;

float Quantised(float pitch) { return static_cast<float>(std::max(1L, std::lround(pitch * 100.0f))) / 100.0f; }
}  // namespace

struct AudioSystem::Impl {
    struct Voice {
        uint32_t id = 0;
        ObjectId source;
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // seconds into the clip
        float volumeScale = 1;
        float volume = 1;  // what the channel was last given
        float pitch = 1;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        bool pushed = false;       // started on the backend (or, silent, on the clock)
        bool replay = false;       // start again at `position` (a seek or a new pitch)
        bool loopsInMixer = false;  // the mixer loops it on its own
        bool ended = false;
        int channel = -1;
    };

    World& world;
    std::unique_ptr<MixerBackend> mixer;
    std::string fallbackReason;
    // The background open: asked for, running on `opener`, finished.
    bool openWanted = false;
    // An SDL thread: SDL frees what it keeps per thread when its own threads end.
    SDL_Thread* opener = nullptr;
    // Set last by the opening thread, after opened and openedReason are written; those two may be
    // read only once this is true.
    std::atomic<bool> openDone{false};
    std::unique_ptr<MixerBackend> opened;
    std::string openedReason;
    std::vector<Voice> voices;
    // Indexed by mixer channel number; an entry is true while a voice owns that channel.
    std::vector<bool> channelBusy;
    uint32_t nextId = 1;
    uint64_t started = 0;
    uint64_t oneShots = 0;
    // Hold bits combined; zero means the audio runs.
    unsigned hold = 0;
    int listener = 0;
    int system = 0;

    explicit Impl(World& w) : world(w), channelBusy(kMaxVoices, false) {}

    Voice* Find(uint32_t id) {
        for (auto& v : voices)
            if (v.id == id && !v.ended) return &v;
        return nullptr;
    }
    const Voice* Find(uint32_t id) const { return const_cast<Impl*>(this)->Find(id); }

    // Does not erase the entry, so callers may end voices while looping over the list. Clearing
    // the channel number keeps a dead voice from touching a channel that has since gone to
    // another, and the clip is released without waiting for the sweep.
    void End(Voice& v) {
        if (v.ended) return;
        v.ended = true;
        if (v.channel >= 0) {
            if (mixer) mixer->Halt(v.channel);
            channelBusy[static_cast<size_t>(v.channel)] = false;
            v.channel = -1;
        }
        v.clip.reset();
    }

    void Sweep() {
        voices.erase(std::remove_if(voices.begin(), voices.end(), [](const Voice& v) { return v.ended; }),
                     voices.end());
    }

    int LiveCount() const {
        int n = 0;
        for (const auto& v : voices)
            if (!v.ended) n++;
        return n;
    }

    // Room for one more sound: the oldest one-shot goes, or else the oldest sound.
    void MakeRoom() {
        // Voices are appended as they start and the sweep keeps their order, so the first match in
        // each loop below is the oldest. With 64 live voices one is ended, leaving 63 before the
        // new one is added.
        if (LiveCount() < kMaxVoices) return;
        Voice* victim = nullptr;
        for (auto& v : voices)
            if (!v.ended && v.oneShot) {
                victim = &v;
                break;
            }
        if (!victim)
            for (auto& v : voices)
                if (!v.ended) {
                    victim = &v;
                    break;
                }
        if (victim) End(*victim);
    }

    void SetHold(unsigned bit, bool on) {
        const bool before = hold != 0;
        hold = on ? (hold | bit) : (hold & ~bit);
        const bool after = hold != 0;
        // The device hears only of changes between held and not held. If the app calls Pause() (1)
        // and is then minimised (4), hold is 5; restoring the window leaves 1, and the device
        // stays paused.
        if (before != after && mixer) mixer->PauseDevice(after);
    }

    int FreeChannel() {
        for (size_t c = 0; c < channelBusy.size(); ++c)
            if (!channelBusy[c]) {
                channelBusy[c] = true;
                return static_cast<int>(c);
            }
        return -1;
    }

    // Starts (or restarts) a voice on its channel at its position.
    void Push(Voice& v) {
        // A restarted voice keeps the channel it has; only a new or newly adopted one takes a free
        // channel.
        if (v.channel < 0) v.channel = FreeChannel();
        if (v.channel < 0) {
            End(v);
            return;
        }
        mixer->SetVolume(v.channel, v.volume);
        // The result is true only when the mixer itself repeats the sound. A loop started part-way
        // in plays its tail once and gives false, and Step() then restarts it from the beginning.
        v.loopsInMixer = mixer->Play(v.channel, v.clip, v.position, v.pitch, v.loop);
        // Play() on the backend clears the channel's own hold, so a paused voice has to be paused
        // again after it.
        if (v.paused) mixer->Pause(v.channel);
    }

    void StartOpen() {
        // Cleared first so that the open is started only once.
        openWanted = false;
        opener = SDL_CreateThread(
            [](void* self) -> int {
                auto* impl = static_cast<Impl*>(self);
                impl->opened = MixerBackend::Open(kMaxVoices, impl->openedReason);
                impl->openDone = true;
                return 0;
            },
            "audio open", this);
        if (!opener) {  // no thread to spare: open it here, late but not never
            opened = MixerBackend::Open(kMaxVoices, openedReason);
            openDone = true;
        }
    }

    void JoinOpener() {
        if (opener) SDL_WaitThread(opener, nullptr);
        opener = nullptr;
    }

    // Takes the device the background open got: the sounds already keeping
    // time silently go on on it from where they are.
    void AdoptDevice() {
        // Joining first makes sure the thread has finished with this object before its results are
        // taken.
        JoinOpener();
        openDone = false;
        if (!opened) {
            fallbackReason = openedReason;
            TellSilent(fallbackReason);
            return;
        }
        mixer = std::move(opened);
        // Must come before the voices are pushed: the backend then pauses each channel as it
        // starts, so nothing sounds during a hold.
        if (hold) mixer->PauseDevice(true);
        // Voices not yet pushed are left to Step(), which first gives them their settings.
        for (auto& v : voices)
            if (!v.ended && v.pushed) Push(v);
    }

    static void TellSilent(const std::string& why) {
        if (gToldSilent) return;
        gToldSilent = true;
        std::fprintf(stderr, "crushline: no audio device (%s); the game plays silently\n", why.c_str());
    }

    void Step() {
        if (openWanted) StartOpen();
        if (openDone) AdoptDevice();
        // A zero step freezes the positions while anything holds the audio, yet new voices are
        // still set up and changed settings are still applied.
        const double dt = hold ? 0.0 : world.time().unscaledDeltaTime;
        for (auto& v : voices) {
            if (v.ended) continue;
            // Voices keep the source's id rather than a pointer, so a source that has been
            // destroyed is noticed here and its sound ended.
            auto* src = static_cast<AudioSource*>(ObjectDB::Get(v.source));
            if (!src || !v.clip) {
                End(v);
                continue;
            }
            // The source's settings, which may have changed since the last frame.
            const bool loop = !v.oneShot && src->loop();
            const float pitch = Quantised(src->pitch());
            const float volume = src->mute() ? 0.0f : std::clamp(src->volume() * v.volumeScale, 0.0f, 1.0f);
            const double length = v.clip->LengthExact();

            // The first step of a voice takes the settings as they are now and adds no time, so it
            // begins exactly at its requested position. One that starts at or past its end is
            // counted as started and then ended, unless it loops.
            if (!v.pushed) {
                v.loop = loop;
                v.pitch = pitch;
                v.volume = volume;
                v.pushed = true;
                started++;
                if (v.oneShot) oneShots++;
                if (v.position + kEndSlack >= length && !loop) {
                    End(v);
                    continue;
                }
                if (mixer) Push(v);
                continue;
            }

            // Position is measured in clip seconds, so at pitch 2 a frame of 1/60 s moves it by
            // 1/30 s. The pitch used is the one in force until now; a new one is taken over
            // further down.
            if (!v.paused) v.position += dt * v.pitch;
            if (mixer) {
                if (!hold && !v.paused && !mixer->IsPlaying(v.channel)) {
                    // The mixer reached the end of what it was given.
                    if (!loop) {
                        End(v);
                        continue;
                    }
                    // From position 0 with the loop flag set, the mixer can repeat the sound by
                    // itself, so this restart is normally needed only once, after a part-way start
                    // or when looping was switched on during a single pass.
                    v.position = 0;
                    v.loop = true;
                    v.replay = true;
                }
            }
            if (loop && length > 0) {
                // Wraps instead of resetting, so the overshoot is kept: 2.1 s into a 2 s clip
                // becomes 0.1 s.
                v.position = std::fmod(v.position, length);
            } else if (v.position + kEndSlack >= length) {
                if (!mixer) {
                    End(v);
                    continue;
                }
                v.position = length;  // the device has the last word on when it ends
            }

            if (mixer) {
                // The mixer cannot change the pitch of a running sound, so the voice is started
                // again from its current position with the new conversion.
                if (pitch != v.pitch) v.replay = true;
                v.pitch = pitch;
                if (loop != v.loop) {
                    v.loop = loop;
                    // The remaining time is converted from clip seconds to real ones: at 0.5 s
                    // into a 2 s clip at pitch 1.5, the channel has 1 s left. A voice the mixer
                    // does not loop needs no call, since the end-of-channel check above reads the
                    // loop setting itself.
                    if (v.loopsInMixer) mixer->SetLoop(v.channel, loop, (length - v.position) / v.pitch);
                }
                if (v.replay) {
                    v.replay = false;
                    v.volume = volume;
                    Push(v);
                    continue;
                }
                if (volume != v.volume) mixer->SetVolume(v.channel, volume);
            } else {
                v.loop = loop;
                v.pitch = pitch;
            }
            v.volume = volume;
        }
        Sweep();
    }
};

AudioSystem* AudioSystem::Install(World& world) {
    const Application* app = Application::Current();
    const bool silent = !app || app->options().headless || !app->options().screenshotPath.empty();
    // An audio system already in the world wins, whatever backend would be chosen now; the same
    // holds for the other Install().
    if (auto* existing = world.GetService<AudioSystem>()) return existing;
    return world.AddService(
        std::make_unique<AudioSystem>(world, silent ? Backend::Silent : Backend::Mixer, /*inBackground=*/true));
}

AudioSystem* AudioSystem::Install(World& world, Backend wanted) {
    if (auto* existing = world.GetService<AudioSystem>()) return existing;
    return world.AddService(std::make_unique<AudioSystem>(world, wanted));
}

AudioSystem* AudioSystem::Of(const World* world) { return world ? world->GetService<AudioSystem>() : nullptr; }

AudioSystem::AudioSystem(World& world, Backend wanted, bool inBackground) : impl_(std::make_unique<Impl>(world)) {
    if (wanted == Backend::Mixer && inBackground) {
        impl_->openWanted = true;  // on the first frame, once the window is up
    } else if (wanted == Backend::Mixer) {
        impl_->mixer = MixerBackend::Open(kMaxVoices, impl_->fallbackReason);
        if (!impl_->mixer) Impl::TellSilent(impl_->fallbackReason);
    }
    Impl* impl = impl_.get();
    // Both callbacks keep a bare pointer to the Impl, so the destructor has to unregister them
    // before it goes.
    impl_->system = world.AddSystem(FramePhase::Late, [impl] { impl->Step(); }, 1000);
    impl_->listener = AddSdlEventListener([impl](const SDL_Event& e) {
        switch (e.type) {
            case SDL_APP_WILLENTERBACKGROUND:
            // The two background events set the same bit, so getting both, or just one, has the
            // same effect.
            case SDL_APP_DIDENTERBACKGROUND: impl->SetHold(kHoldBackground, true); break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND: impl->SetHold(kHoldBackground, false); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) impl->SetHold(kHoldMinimised, true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                    impl->SetHold(kHoldMinimised, false);
                break;
            default: break;
        }
    });
}

AudioSystem::~AudioSystem() {
    // The opening thread writes into the Impl, so it must be finished before anything is torn
    // down. Voices are ended while the mixer still exists, because ending one halts its channel.
    impl_->JoinOpener();
    RemoveSdlEventListener(impl_->listener);
    impl_->world.RemoveSystem(impl_->system);
    for (auto& v : impl_->voices) impl_->End(v);
    impl_->mixer.reset();
}

// Reads Silent during a background open, until the device has been taken up.
AudioSystem::Backend AudioSystem::backend() const { return impl_->mixer ? Backend::Mixer : Backend::Silent; }

bool AudioSystem::WaitForDevice() {
    if (impl_->openWanted) impl_->StartOpen();
    if (impl_->opener || impl_->openDone) {
        while (!impl_->openDone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        impl_->AdoptDevice();
    }
    return impl_->mixer != nullptr;
}
const std::string& AudioSystem::fallbackReason() const { return impl_->fallbackReason; }

void AudioSystem::Pause() { impl_->SetHold(kHoldCall, true); }
void AudioSystem::Resume() { impl_->SetHold(kHoldCall, false); }
bool AudioSystem::IsPaused() const { return impl_->hold != 0; }

// Holds are not looked at: a sound waiting because the whole system is held still counts as
// playing.
int AudioSystem::PlayingCount() const {
    int n = 0;
    for (const auto& v : impl_->voices)
        if (!v.ended && !v.paused) n++;
    return n;
}
uint64_t AudioSystem::StartedCount() const { return impl_->started; }
uint64_t AudioSystem::OneShotCount() const { return impl_->oneShots; }

void AudioSystem::Step() { impl_->Step(); }

uint32_t AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, double offset,
                                 float volumeScale, bool oneShot) {
    if (!clip) return 0;
    impl_->MakeRoom();
    Impl::Voice v;
    v.id = impl_->nextId++;
    // Zero is what AudioSource stores for "no voice", so it is skipped when the counter wraps:
    // after 4294967295 comes 1.
    if (v.id == 0) v.id = impl_->nextId++;
    v.source = source.GetInstanceId();
    v.clip = std::move(clip);
    v.position = std::max(0.0, offset);
    v.volumeScale = std::max(0.0f, volumeScale);
    v.oneShot = oneShot;
    impl_->voices.push_back(std::move(v));
    // The voice counts as alive and playing from here on, though no channel is used until the next
    // Step().
    return impl_->voices.back().id;
}

void AudioSystem::StopVoice(uint32_t voice) {
    if (auto* v = impl_->Find(voice)) impl_->End(*v);
}

void AudioSystem::StopSource(ObjectId source) {
    for (auto& v : impl_->voices)
        if (v.source == source) impl_->End(v);
}

void AudioSystem::PauseSource(ObjectId source, bool paused) {
    for (auto& v : impl_->voices) {
        if (v.ended || v.source != source || v.paused == paused) continue;
        v.paused = paused;
        // A voice without a channel only has its flag changed; Push() applies it once there is a
        // channel.
        if (impl_->mixer && v.channel >= 0) {
            if (paused) {
                impl_->mixer->Pause(v.channel);
            } else {
                impl_->mixer->Resume(v.channel);
            }
        }
    }
}

void AudioSystem::SourceChanged(const AudioSource& source) {
    // Volume changes reach the channels at once, so a fade is smooth within
    // the frame; pitch and loop changes wait for the step.
    if (!impl_->mixer) return;
    for (auto& v : impl_->voices) {
        if (v.ended || !v.pushed || v.source != source.GetInstanceId() || v.channel < 0) continue;
        // Same formula as in Step(), so the step finds nothing to change afterwards: volume 0.5
        // with a scale of 0.5 gives 0.25.
        const float volume = source.mute() ? 0.0f : std::clamp(source.volume() * v.volumeScale, 0.0f, 1.0f);
        if (volume != v.volume) {
            v.volume = volume;
            impl_->mixer->SetVolume(v.channel, volume);
        }
    }
}

bool AudioSystem::VoiceAlive(uint32_t voice) const { return impl_->Find(voice) != nullptr; }

double AudioSystem::VoicePosition(uint32_t voice) const {
    const auto* v = impl_->Find(voice);
    return v ? v->position : 0.0;
}

void AudioSystem::SeekVoice(uint32_t voice, double seconds) {
    auto* v = impl_->Find(voice);
    if (!v) return;
    const double length = v->clip ? v->clip->LengthExact() : 0.0;
    seconds = std::max(0.0, seconds);
    // A looping voice wraps, so 5 s in a 2 s clip lands on 1 s; others are limited to the clip's
    // length, and a started one sent there ends.
    if (v->loop && length > 0) seconds = std::fmod(seconds, length);
    v->position = std::min(seconds, length);
    if (v->pushed) {
        if (!v->loop && v->position >= length) {
            impl_->End(*v);
            return;
        }
        // The channel is restarted in the next Step(), so several seeks within a frame cost one
        // restart. A voice not yet started needs no flag, as it begins at its position anyway.
        v->replay = true;
    }
}

int AudioSystem::SourcePlayingCount(ObjectId source) const {
    int n = 0;
    for (const auto& v : impl_->voices)
        if (!v.ended && !v.paused && v.source == source) n++;
    return n;
}

}  // namespace eng
