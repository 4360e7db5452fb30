// The world's audio: every sound the sources play, on one of two backends.
//
//  - Mixer: SDL_mixer on the default audio device, one mixer channel per
//    sound (kMaxVoices of them, so overlapping one-shots never cut each other).
//  - Silent: no device at all, for headless runs and machines where no audio
//    device opens. It keeps the same timing truth: a sound plays for its
//    clip's length (divided by its pitch), forever when looping, its time
//    advances with the frames, and one-shots are counted. The game waits for
//    music to end and tests read these clocks, so silence must not mean
//    "finished at once".
//
// Clocks run on real (unscaled) frame time, like a sound card: a time-scale
// pause does not hold the music. Pause() holds everything, clocks included;
// the app going to the background or the window being minimised does the same
// on its own and lets go when it comes back.
//
// SDL_mixer has no pitch: a pitched sound plays a copy of the clip resampled
// (linear interpolation) to the device rate divided by the pitch, built on
// first use and cached per clip and pitch step of 0.01.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace eng {

class AudioClip;
class AudioSource;

class AudioSystem final : public WorldService {
public:
    enum class Backend { Silent, Mixer };
    // Sounds at once; a new sound past it ends the oldest one-shot (or the
    // oldest sound) to make room.
    static constexpr int kMaxVoices = 64;

    // The audio for the running application: silent when it runs headless,
    // renders a screenshot (or there is no application), else the mixer when a
    // device opens. The device is opened in the background from the first
    // frame on: a device that takes long to answer (or never does) must not
    // hold up the first screen. Until it is open the sounds keep time silently
    // and then go on on the device where they are.
    static AudioSystem* Install(World& world);
    // Asks for a backend, at once. Mixer falls back to Silent when no device
    // opens, and says so once on stderr.
    static AudioSystem* Install(World& world, Backend wanted);
    static AudioSystem* Of(const World* world);

    // `inBackground`: see Install(World&).
    AudioSystem(World& world, Backend wanted, bool inBackground = false);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    Backend backend() const;
    // Blocks until a background open of the device has ended and the next
    // frame may take the device; answers whether the device opened (tests).
    bool WaitForDevice();
    // Why the mixer did not open; empty when it did or was not asked for.
    const std::string& fallbackReason() const;

    // Holds all audio and its clocks until Resume(). Separate from the hold the
    // app's background/minimise events put on: audio plays only when neither holds.
    void Pause();
    void Resume();
    bool IsPaused() const;

    // Sounds playing now (paused ones not counted).
    int PlayingCount() const;
    // Sounds started since the system began, and how many of them were one-shots.
    uint64_t StartedCount() const;
    uint64_t OneShotCount() const;

    // One frame of audio (the world's late phase): advances the clocks, ends
    // finished sounds and frees their channels, starts the sounds asked for.
    void Step();

private:
    friend class AudioSource;
    struct Impl;

    uint32_t StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, double offset, float volumeScale,
                        bool oneShot);
    void StopVoice(uint32_t voice);
    void StopSource(ObjectId source);
    void PauseSource(ObjectId source, bool paused);
    void SourceChanged(const AudioSource& source);
    bool VoiceAlive(uint32_t voice) const;
    double VoicePosition(uint32_t voice) const;
    void SeekVoice(uint32_t voice, double seconds);
    int SourcePlayingCount(ObjectId source) const;

    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
