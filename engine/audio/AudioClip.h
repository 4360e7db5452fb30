// Sound data: 16-bit PCM, mono or stereo, at the clip's own sample rate. Clips
// are shared (std::shared_ptr) between the sources that play them; the mixer
// converts them to the device's format when they are first played.
//
// Clips by name live at assets "sounds/" + name + ".ogg" (Ogg Vorbis, what the
// game ships) or ".wav"; a name may have folders ("Girl/voice_ball"). A Vorbis
// clip reads only its header when loaded: its length is known at once, and the
// sound itself is decoded the first time anything needs the samples (music,
// ahead in the background when BackgroundWork is on). Headless runs, which
// only keep time, never decode a sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace eng {

class AudioClip {
public:
    // A clip of interleaved frames; channels is 1 or 2, frequency in Hz (usually
    // 44100). Null for an empty clip or bad channels/frequency.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<int16_t> samples, int channels,
                                             int frequency);
    // Decodes a WAV file (PCM, float or ADPCM; more than two channels are mixed
    // down to stereo). Null, with a warning naming the file, when it is not one.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string name);
    static std::shared_ptr<AudioClip> DecodeWav(const void* data, size_t size, std::string name);
    // Opens an Ogg Vorbis file (mono or stereo); see above for when it is
    // decoded. Null, with a warning naming the file, when it is not one. A file
    // that turns out damaged later plays as silence of its stated length.
    static std::shared_ptr<AudioClip> LoadVorbis(const std::filesystem::path& file, std::string name);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return static_cast<float>(LengthExact()); }
    double LengthExact() const { return static_cast<double>(frames()) / frequency_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    size_t frames() const { return frames_; }
    const std::vector<int16_t>& samples() const {
        if (pending_) Decode();
        return samples_;
    }
    // False while a Vorbis clip is still undecoded.
    bool IsDecoded() const { return !pending_; }
    // Unique per clip for the life of the process (the mixer's cache key).
    uint64_t serial() const { return serial_; }

    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    struct Pending;
    void Decode() const;

    std::string name_;
    mutable std::vector<int16_t> samples_;
    int channels_;
    int frequency_;
    size_t frames_ = 0;
    uint64_t serial_;
    mutable std::shared_ptr<Pending> pending_;
};

// Resources::Load<AudioClip>("se_click") reads sounds/se_click.ogg, or
// sounds/se_click.wav when there is no .ogg. Loads of one file share one clip
// while anybody holds it.
template <>
struct ResourceLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const std::string& name);
};

}  // namespace eng
