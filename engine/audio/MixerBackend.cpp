#include "engine/internal/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/audio/AudioClip.h"

namespace eng {

namespace {
bool gDeviceTaken = false;

// SDL_mixer is opened with the device, not linked: the game hands it plain
// samples, and its codec libraries (a MIDI synthesiser, trackers, MP3, Opus:
// a dozen libraries the game never uses) would otherwise load before the
// game's first line runs. They load on the thread that opens the device.
struct MixerApi {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_ExpireChannel) ExpireChannel = nullptr;
    std::string error;  // why the library could not be used; empty when it can
};

const MixerApi& Mixer() {
    static const MixerApi api = [] {
        MixerApi a;
        void* lib = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        if (!lib) {
            a.error = "the sound mixer library cannot be loaded: ";
            a.error += SDL_GetError();
            return a;
        }
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, name));
            if (fn || !a.error.empty()) return;
            a.error = "the sound mixer library lacks ";
            a.error += name;
        };
        get(a.OpenAudioDevice, "Mix_OpenAudioDevice");
        get(a.AllocateChannels, "Mix_AllocateChannels");
        get(a.CloseAudio, "Mix_CloseAudio");
        get(a.HaltChannel, "Mix_HaltChannel");
        get(a.FreeChunk, "Mix_FreeChunk");
        get(a.QuickLoad_RAW, "Mix_QuickLoad_RAW");
        get(a.Playing, "Mix_Playing");
        get(a.PlayChannel, "Mix_PlayChannel");
        get(a.Volume, "Mix_Volume");
        get(a.Pause, "Mix_Pause");
        get(a.Resume, "Mix_Resume");
        get(a.ExpireChannel, "Mix_ExpireChannel");
        return a;
    }();
    return api;
}

// Converted copies kept beyond those playing; the game uses a handful of
// pitches at most, so this only bounds a caller that sweeps the pitch.
constexpr size_t kCacheLimit = 96;

constexpr int kBytesPerFrame = MixerBackend::kChannelsOut * static_cast<int>(sizeof(int16_t));

// The clip at `pitch`, as device frames: resampled by linear interpolation
// from the clip's rate, mono spread to both sides.
std::vector<int16_t> Convert(const AudioClip& clip, float pitch) {
    const size_t inFrames = clip.frames();
    const int inCh = clip.channels();
    const std::vector<int16_t>& in = clip.samples();
    const double step = static_cast<double>(clip.frequency()) * pitch / MixerBackend::kRate;
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::floor(static_cast<double>(inFrames) / step)));
    std::vector<int16_t> out(outFrames * MixerBackend::kChannelsOut);
    for (size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const size_t a = std::min(static_cast<size_t>(at), inFrames - 1);
        const size_t b = std::min(a + 1, inFrames - 1);
        const double f = at - static_cast<double>(a);
        for (int c = 0; c < MixerBackend::kChannelsOut; ++c) {
            const int src = inCh == 1 ? 0 : c;
            const double s = in[a * inCh + src] * (1.0 - f) + in[b * inCh + src] * f;
            out[i * MixerBackend::kChannelsOut + c] =
                static_cast<int16_t>(std::lround(std::clamp(s, -32768.0, 32767.0)));
        }
    }
    return out;
}
}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(int channels, std::string& whyNot) {
    if (gDeviceTaken) {
        whyNot = "the audio device is already in use by another world";
        return nullptr;
    }
    if (!Mixer().error.empty()) {
        whyNot = Mixer().error;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts to whatever the hardware wants,
    // so the chunks built here always match.
    if (Mixer().OpenAudioDevice(kRate, AUDIO_S16SYS, kChannelsOut, 1024, nullptr, 0) != 0) {
        whyNot = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mixer().AllocateChannels(channels) < channels) {
        whyNot = "too few mixer channels";
        Mixer().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    gDeviceTaken = true;
    return std::unique_ptr<MixerBackend>(new MixerBackend(channels));
}

MixerBackend::MixerBackend(int channels)
    : views_(static_cast<size_t>(channels), nullptr),
      playing_(static_cast<size_t>(channels), Key{0, 0}),
      held_(static_cast<size_t>(channels), false) {}

MixerBackend::~MixerBackend() {
    Mixer().HaltChannel(-1);
    for (size_t c = 0; c < views_.size(); ++c) FreeView(static_cast<int>(c));
    for (auto& [key, entry] : cache_) Mixer().FreeChunk(entry.chunk);
    cache_.clear();
    Mixer().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceTaken = false;
}

MixerBackend::Converted& MixerBackend::Get(const std::shared_ptr<AudioClip>& clip, int pitchStep) {
    const Key key{clip->serial(), pitchStep};
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        Trim();
        Converted c;
        c.clip = clip;
        c.pcm = Convert(*clip, static_cast<float>(pitchStep) / 100.0f);
        // The chunk points into pcm, which stays put while the entry lives.
        c.chunk = Mixer().QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                    static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
        it = cache_.emplace(key, std::move(c)).first;
    }
    it->second.lastUse = ++uses_;
    return it->second;
}

void MixerBackend::Trim() {
    // Copies of clips nobody holds go first, then the least recently used;
    // never one a channel is playing.
    auto inUse = [this](const Key& k) {
        for (size_t c = 0; c < playing_.size(); ++c)
            if (playing_[c] == k && Mixer().Playing(static_cast<int>(c))) return true;
        return false;
    };
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.clip.expired() && !inUse(it->first)) {
            Mixer().FreeChunk(it->second.chunk);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    while (cache_.size() >= kCacheLimit) {
        auto oldest = cache_.end();
        for (auto it = cache_.begin(); it != cache_.end(); ++it)
            if (!inUse(it->first) && (oldest == cache_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == cache_.end()) return;
        Mixer().FreeChunk(oldest->second.chunk);
        cache_.erase(oldest);
    }
}

void MixerBackend::FreeView(int channel) {
    Mix_Chunk*& view = views_[static_cast<size_t>(channel)];
    if (view) {
        Mixer().FreeChunk(view);  // a QuickLoad_RAW chunk: frees the header, not the samples
        view = nullptr;
    }
}

bool MixerBackend::Play(int channel, const std::shared_ptr<AudioClip>& clip, double offset, float pitch, bool loop) {
    Halt(channel);
    held_[static_cast<size_t>(channel)] = false;
    const bool loops = Start(channel, clip, offset, pitch, loop);
    // A channel started while the device is held waits with the rest.
    if (devicePaused_) Mixer().Pause(channel);
    return loops;
}

bool MixerBackend::Start(int channel, const std::shared_ptr<AudioClip>& clip, double offset, float pitch, bool loop) {
    if (!clip) return false;
    const int step = std::max(1, static_cast<int>(std::lround(pitch * 100.0f)));
    Converted& c = Get(clip, step);
    playing_[static_cast<size_t>(channel)] = Key{clip->serial(), step};
    if (!c.chunk) return false;
    const size_t frames = c.pcm.size() / kChannelsOut;
    // Device frames run at the pitch's speed through the clip.
    const size_t skip = static_cast<size_t>(std::max(0.0, offset) * kRate / (step / 100.0));
    if (skip >= frames) return false;
    if (skip == 0) {
        return Mixer().PlayChannel(channel, c.chunk, loop ? -1 : 0) >= 0 && loop;
    }
    Mix_Chunk* view = Mixer().QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data() + skip * kChannelsOut),
                                        static_cast<Uint32>((frames - skip) * kBytesPerFrame));
    views_[static_cast<size_t>(channel)] = view;
    if (view) Mixer().PlayChannel(channel, view, 0);
    return false;
}

void MixerBackend::Halt(int channel) {
    Mixer().HaltChannel(channel);
    FreeView(channel);
}

bool MixerBackend::IsPlaying(int channel) const { return Mixer().Playing(channel) != 0; }

void MixerBackend::SetVolume(int channel, float volume) {
    Mixer().Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerBackend::Pause(int channel) {
    held_[static_cast<size_t>(channel)] = true;
    Mixer().Pause(channel);
}

void MixerBackend::Resume(int channel) {
    held_[static_cast<size_t>(channel)] = false;
    if (!devicePaused_) Mixer().Resume(channel);
}

void MixerBackend::PauseDevice(bool paused) {
    // This SDL_mixer has no device pause of its own: hold every channel, and
    // on the way back let go of those the game did not hold itself.
    devicePaused_ = paused;
    if (paused) {
        Mixer().Pause(-1);
        return;
    }
    for (size_t c = 0; c < held_.size(); ++c)
        if (!held_[c]) Mixer().Resume(static_cast<int>(c));
}

void MixerBackend::SetLoop(int channel, bool loop, double remaining) {
    Mixer().ExpireChannel(channel, loop ? -1 : std::max(1, static_cast<int>(std::lround(remaining * 1000.0))));
}

}  // namespace eng
