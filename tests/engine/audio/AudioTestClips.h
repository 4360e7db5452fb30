// Clips and WAV bytes made on the spot for the audio and resource tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audio_test {

// A sine tone of `seconds` at 44.1 kHz, mono.
inline std::shared_ptr<eng::AudioClip> Tone(double seconds, std::string name = "tone", double freq = 440) {
    // Rounds to a whole sample, so 0.08 s gives 3528 even if the product falls just short of it.
    const size_t n = static_cast<size_t>(std::lround(seconds * 44100));
    std::vector<int16_t> s(n);
    // The peak of 8000 is about a quarter of the 16-bit range, which leaves overlapping tones some
    // room before they clip.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<int16_t>(8000 * std::sin(6.283185307 * freq * i / 44100.0));
    return eng::AudioClip::Create(std::move(name), std::move(s), 1, 44100);
}

// A PCM WAV file's bytes: `bits` 8 or 16, `channels` 1 or 2, `frames` frames of a ramp.
inline std::vector<char> WavBytes(int bits, int channels, int rate, uint32_t frames) {
    std::vector<char> out;
    // Writes the low bytes of v, lowest first, since WAV numbers are little-endian whatever the
    // host.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
    const uint32_t data = frames * block;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. Ten 16-bit stereo frames add 40, giving 76.
    put(36 + data, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate) * block, 4);
    put(block, 2);
    put(static_cast<uint32_t>(bits), 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(data, 4);
    for (uint32_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so the ramp runs from 128 to
                // 191.
                put(static_cast<uint32_t>(128 + (f % 64)), 1);
            } else {
                put(static_cast<uint16_t>(static_cast<int16_t>((f % 64) * 100)), 2);
            }
        }
    return out;
}

inline void WriteFile(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace audio_test
