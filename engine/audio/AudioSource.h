// A sound emitter on a scene object.
//
// Play() starts the source's own clip from time() (and restarts it if it is
// already playing); PlayOneShot() fires an extra sound that overlaps whatever
// the source is playing, so two quick presses of one button both sound. The
// source's volume, pitch and mute apply to everything it plays, at once.
//
// Sounds start in the audio step at the end of the frame they were asked for,
// so settings made right after Play() in the same frame (the loop flag, say)
// are in force from the first sample. isPlaying() answers true at once.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"

namespace eng {

class AudioClip;
class AudioSystem;

class AudioSource final : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // settings only: the copy plays nothing
    ~AudioSource() override = default;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the source's own sound (not its one-shots).
    void SetClip(std::shared_ptr<AudioClip> clip);

    // 0..1.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback speed and pitch together: 1 is as recorded, 2 an octave up.
    // Kept within 0.25..4.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    // Takes effect at the end of the current pass when the sound is playing.
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // Silences the source while its sounds keep their place in time.
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Seconds into the clip of the source's own sound; where the next Play()
    // starts when nothing plays. Setting it while playing jumps there.
    float time() const;
    void SetTime(float seconds);

    // Starts the source's clip from time(); a paused source carries on from
    // where it was held. Without a clip it plays nothing.
    void Play();
    // An overlapping sound of `clip` at volume() * volumeScale, from
    // `startTime` seconds into it. Never loops.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f, float startTime = 0.0f);
    // Ends everything the source plays; time() goes back to 0.
    void Stop();
    // Holds everything the source plays; UnPause() carries on from there.
    void Pause();
    void UnPause();

    // True while the source's own sound or any of its one-shots plays (not while paused).
    bool isPlaying() const;
    // How many sounds the source plays right now (its own and its one-shots).
    int PlayingCount() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
    double time_ = 0;        // where the next Play() starts
    uint32_t mainVoice_ = 0;  // the sound Play() started, while it lasts
};

}  // namespace eng
