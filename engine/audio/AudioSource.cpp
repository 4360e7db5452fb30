/*
 * Stores one emitter's settings and turns its calls into voices on the AudioSystem of the object's
 * world. Only the voice begun by Play() is remembered by id, so clip changes, seeking and time()
 * address that one, while stop, pause and counting go by instance id and reach one-shots too. The
 * system is looked up on each call and may be null; settings are then still stored, and nothing
 * sounds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

// The voice id and the paused flag keep their defaults, so the copy never controls the original's
// sound. Because Play() zeroes time_, a copy of a playing source begins at 0, not at the point
// being heard.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      time_(other.time_) {}

AudioSystem* AudioSource::System() const {
    return AudioSystem::Of(gameObject() ? gameObject()->world() : nullptr);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (AudioSystem* s = System(); s && mainVoice_) s->StopVoice(mainVoice_);
    mainVoice_ = 0;
    time_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* s = System()) s->SourceChanged(*this);
}

void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(pitch, 0.25f, 4.0f); }

void AudioSource::SetLoop(bool loop) { loop_ = loop; }

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioSystem* s = System()) s->SourceChanged(*this);
}

float AudioSource::time() const {
    AudioSystem* s = System();
    // A live voice owns the clock; time_ counts only when there is none.
    if (s && mainVoice_ && s->VoiceAlive(mainVoice_)) return static_cast<float>(s->VoicePosition(mainVoice_));
    return static_cast<float>(time_);
}

void AudioSource::SetTime(float seconds) {
    AudioSystem* s = System();
    if (s && mainVoice_ && s->VoiceAlive(mainVoice_)) {
        s->SeekVoice(mainVoice_, seconds);
        return;
    }
    time_ = std::max(0.0f, seconds);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("an audio source on an inactive object cannot play (" + name() + ")");
        return;
    }
    AudioSystem* s = System();
    if (!s) {
        Log::Warning("no audio system in this world; " + name() + " stays silent");
        return;
    }
    double from = time_;
    if (mainVoice_ && s->VoiceAlive(mainVoice_)) {
        // A held voice hands over its position, so Play() continues it. One that is running is
        // restarted from time_, which is 0 by then because an earlier Play() cleared it and
        // SetTime() went to the voice.
        if (paused_) from = s->VoicePosition(mainVoice_);
        s->StopVoice(mainVoice_);
    }
    mainVoice_ = 0;
    time_ = 0;  // what time() reads once this sound is over
    // A source without a clip plays nothing, quietly: that is how a missing
    // sound file shows.
    if (!clip_) return;
    // The old main voice has already been stopped, so this releases only the held one-shots.
    if (paused_) UnPause();
    mainVoice_ = s->StartVoice(*this, clip_, from, 1.0f, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale, float startTime) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("an audio source on an inactive object cannot play (" + name() + ")");
        return;
    }
    AudioSystem* s = System();
    if (!s) {
        Log::Warning("no audio system in this world; " + name() + " stays silent");
        return;
    }
    // The returned id is dropped: several one-shots may overlap, and Stop() and Pause() find them
    // by instance id.
    s->StartVoice(*this, std::move(clip), startTime, volumeScale, true);
}

void AudioSource::Stop() {
    if (AudioSystem* s = System()) s->StopSource(GetInstanceId());
    mainVoice_ = 0;
    time_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
    if (AudioSystem* s = System()) s->PauseSource(GetInstanceId(), true);
}

void AudioSource::UnPause() {
    paused_ = false;
    if (AudioSystem* s = System()) s->PauseSource(GetInstanceId(), false);
}

bool AudioSource::isPlaying() const { return PlayingCount() > 0; }

int AudioSource::PlayingCount() const {
    AudioSystem* s = System();
    return s ? s->SourcePlayingCount(GetInstanceId()) : 0;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
