// The SDL_mixer side of the audio system (internal to engine/audio). One
// process-wide device: a second world asking for it while the first holds it
// gets the silent backend.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace eng {

class AudioClip;

class MixerBackend {
public:
    // The device rate and layout the clips are converted to.
    static constexpr int kRate = 44100;
    static constexpr int kChannelsOut = 2;

    // Opens the default device with `channels` mixer channels; null and `whyNot` when it cannot.
    static std::unique_ptr<MixerBackend> Open(int channels, std::string& whyNot);
    ~MixerBackend();
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    // Starts `clip` on `channel`, `offset` seconds in, at `pitch` (a 0.01 step).
    // From offset 0 a looping sound loops seamlessly inside the mixer and this
    // answers true; from elsewhere it plays to the clip's end once and answers
    // false (the caller starts it again from 0). Answers false, and plays
    // nothing, for an offset at or past the end.
    bool Play(int channel, const std::shared_ptr<AudioClip>& clip, double offset, float pitch, bool loop);
    void Halt(int channel);
    bool IsPlaying(int channel) const;
    void SetVolume(int channel, float volume);
    void Pause(int channel);
    void Resume(int channel);
    // The whole device (the app in the background).
    void PauseDevice(bool paused);
    // For a sound that loops inside the mixer: keep looping, or end after
    // `remaining` seconds (the rest of the current pass).
    void SetLoop(int channel, bool loop, double remaining);

    // Resampled copies held (for benchmarks and tests of the cache).
    size_t CachedChunks() const { return cache_.size(); }

private:
    struct Converted {
        std::weak_ptr<AudioClip> clip;
        std::vector<int16_t> pcm;  // device frames
        Mix_Chunk* chunk = nullptr;
        uint64_t lastUse = 0;
    };
    using Key = std::pair<uint64_t, int>;  // clip serial, pitch step

    explicit MixerBackend(int channels);
    Converted& Get(const std::shared_ptr<AudioClip>& clip, int pitchStep);
    bool Start(int channel, const std::shared_ptr<AudioClip>& clip, double offset, float pitch, bool loop);
    void Trim();
    void FreeView(int channel);

    std::map<Key, Converted> cache_;
    std::vector<Mix_Chunk*> views_;  // per channel: a chunk starting mid-clip, owned here
    std::vector<Key> playing_;       // per channel: the cache entry it plays
    std::vector<bool> held_;         // per channel: paused by the game
    bool devicePaused_ = false;
    uint64_t uses_ = 0;
};

}  // namespace eng
