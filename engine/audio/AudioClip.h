// Sound data: 16-bit PCM, mono or stereo, at the clip's own sample rate. Clips
// are shared (std::shared_ptr) between the sources that play them; the mixer
// converts them to the device's format when they are first played.
//
// Clips by name live at assets "sounds/" + name + ".wav"; a name may have
// folders ("Girl/voice_ball").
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

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return static_cast<float>(LengthExact()); }
    double LengthExact() const { return static_cast<double>(frames()) / frequency_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    const std::vector<int16_t>& samples() const { return samples_; }
    // Unique per clip for the life of the process (the mixer's cache key).
    uint64_t serial() const { return serial_; }

    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int channels_;
    int frequency_;
    uint64_t serial_;
};

// Resources::Load<AudioClip>("se_click") reads sounds/se_click.wav. Loads of one
// file share one clip while anybody holds it.
template <>
struct ResourceLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const std::string& name);
};

}  // namespace eng
