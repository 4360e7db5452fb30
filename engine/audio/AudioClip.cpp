/*
 * Loads sounds as 16-bit mono or stereo clips, from Ogg Vorbis or WAV. The resource loader finds
 * the file and returns the clip still alive for it if time and size are unchanged; otherwise it
 * loads anew. A WAV is converted at once, while a Vorbis file has only its headers read and leaves
 * a pending job that Decode later finishes and turns into samples. Job and clip share a result
 * object, so neither depends on the other's lifetime.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Atomic, so clips built on different threads still get different serials. Counting starts at 1,
// which leaves 0 unused.
std::atomic<uint64_t> gNextSerial{1};

// Clips at least this long are decoded ahead in the background (see LoadVorbis).
constexpr double kDecodeAheadSeconds = 2.0;

// Loaded clips by file, so that the synchronous and the asynchronous load of
// one name hand out the same clip. A file rewritten since is read again.
struct Cached {
    // Weak, so the cache doesn't keep samples in memory; an entry can outlive its clip and then
    // only causes a fresh load.
    std::weak_ptr<AudioClip> clip;
    std::filesystem::file_time_type written;
    uintmax_t size = 0;
};
std::map<std::string, Cached>& Cache() {
    static std::map<std::string, Cached> cache;
    return cache;
}
}  // namespace

// The frame count is taken from the member, because the parameter has been moved from by then;
// samples_ must therefore be declared before frames_ in the class. A channel count below 1 divides
// by 1 instead of zero.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      frequency_(frequency),
      frames_(samples_.size() / static_cast<size_t>(channels > 0 ? channels : 1)),
      serial_(gNextSerial++) {}

// A Vorbis clip still to decode: the work and where it puts the samples.
struct AudioClip::Pending {
    struct Result {
        std::vector<int16_t> samples;
        bool ok = false;
    };
    std::shared_ptr<BackgroundWork> work;
    // Shared with the job's closure, so the job still has a place to write if the clip goes first.
    std::shared_ptr<Result> result;
    std::filesystem::path file;
};

AudioClip::~AudioClip() {
    // Pending is null for clips built from ready samples and once Decode has run.
    if (pending_) pending_->work->Cancel();
}

namespace {

// The whole stream as interleaved 16-bit frames; false when it breaks off.
bool DecodeVorbisFile(const std::filesystem::path& file, std::vector<int16_t>& out) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    if (!info || frames < 0) {
        ov_clear(&vf);
        return false;
    }
    // Sized up front from the stream's total, so the loop can write in place; samples that never
    // arrive stay zero.
    out.resize(static_cast<size_t>(frames) * static_cast<size_t>(info->channels));
    size_t at = 0;
    bool ok = true;
    while (at < out.size()) {
        int section = 0;
        // ov_read counts bytes while the index counts 16-bit samples, hence the factor 2: 1000
        // samples left ask for 2000 bytes. It may return less than asked, so the loop continues
        // from wherever it got to.
        const long got = ov_read(&vf, reinterpret_cast<char*>(out.data() + at),
                                 static_cast<int>(std::min<size_t>((out.size() - at) * 2, 1 << 16)),
                                 /*bigendian=*/0, /*word=*/2, /*signed=*/1, &section);
        if (got <= 0) {
            // Zero is the end of the stream and counts as success; a negative value is a decoding
            // error.
            ok = got == 0;
            break;
        }
        at += static_cast<size_t>(got) / 2;
    }
    ov_clear(&vf);
    return ok;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadVorbis(const std::filesystem::path& file, std::string name) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) {
        Log::Warning("not an Ogg Vorbis file: " + file.string());
        return nullptr;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    const int channels = info ? info->channels : 0;
    const int rate = info ? static_cast<int>(info->rate) : 0;
    // The info belongs to the open stream, so its values are copied out before this call. The
    // decode job opens the file again by path.
    ov_clear(&vf);
    if ((channels != 1 && channels != 2) || rate <= 0 || frames <= 0) {
        Log::Warning("unsupported sound file: " + file.string() + " (mono or stereo Vorbis only)");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<int16_t>(), channels, rate);
    // The constructor counted zero frames from the empty samples; the stream's own total replaces
    // that, so the size is known before anything is decoded.
    clip->frames_ = static_cast<size_t>(frames);
    auto pending = std::make_shared<Pending>();
    pending->result = std::make_shared<Pending::Result>();
    pending->file = file;
    const size_t expected = clip->frames_ * static_cast<size_t>(channels);
    // Captures the path and the result but not the clip: the job neither keeps the clip alive nor
    // touches it after its end. One second of stereo at 44100 Hz must yield 88200 samples.
    auto decode = [file, out = pending->result, expected] {
        out->ok = DecodeVorbisFile(file, out->samples) && out->samples.size() == expected;
    };
    // Music is decoded ahead (it starts with the title and takes a while);
    // an effect decodes in well under a millisecond when first played, and
    // effects not played yet would only take memory.
    pending->work = clip->LengthExact() >= kDecodeAheadSeconds ? BackgroundWork::Queue(std::move(decode))
                                                              : std::make_shared<BackgroundWork>(std::move(decode));
    clip->pending_ = std::move(pending);
    return clip;
}

// Needs a pending job, as the pointer is used unchecked. Moving it out empties pending_, so the
// samples are taken over only once. It is const because callers see the same clip before and
// after.
void AudioClip::Decode() const {
    const std::shared_ptr<Pending> p = std::move(pending_);
    // Must come before the result is read: until the job is done, the samples may be missing or
    // half written.
    p->work->Finish();
    samples_ = std::move(p->result->samples);
    const size_t expected = frames_ * static_cast<size_t>(channels_);
    if (!p->result->ok || samples_.size() != expected) {
        Log::Warning("sound file damaged: " + p->file.string() + "; it plays as silence");
        // Silence of the announced length keeps frames_ and the sample count in agreement.
        samples_.assign(expected, 0);
    }
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<int16_t> samples, int channels,
                                             int frequency) {
    // Requires whole frames: 5 samples for 2 channels are refused, as is an empty list.
    if ((channels != 1 && channels != 2) || frequency <= 0 || samples.empty() ||
        samples.size() % static_cast<size_t>(channels) != 0)
        return nullptr;
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(const void* data, size_t size, std::string name) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the stream, on failure too, so rw needs no clean-up here.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
        Log::Warning("not a sound file: " + name + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    // Whatever the file holds becomes 16-bit frames at the file's own rate.
    const Uint8 outChannels = wav.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    // The answer is negative for an impossible conversion, 0 when the data already fits and 1 when
    // SDL_ConvertAudio has to run.
    const int built =
        SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, outChannels, wav.freq);
    if (built < 0) {
        Log::Warning("unsupported sound format: " + name + " (" + SDL_GetError() + ")");
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place and may need room to grow: 1000 bytes with a len_mult of 2 need a
    // 2000-byte buffer.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    size_t outBytes = length;
    if (built == 1) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0) {
            Log::Warning("sound conversion failed: " + name + " (" + SDL_GetError() + ")");
            return nullptr;
        }
        // The converted length can differ from the input's, so the sample count must come from
        // here.
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    std::vector<int16_t> samples(outBytes / sizeof(int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    // Drops an incomplete last frame, which Create would refuse: 7 stereo samples become 6.
    samples.resize(samples.size() - samples.size() % outChannels);
    auto clip = Create(std::move(name), std::move(samples), outChannels, wav.freq);
    if (!clip) Log::Warning("empty sound file");
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("cannot read sound file " + file.string());
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = DecodeWav(bytes.data(), bytes.size(), std::move(name));
    if (!clip) Log::Warning("sound file skipped: " + file.string());
    return clip;
}

std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::Load(const std::string& name) {
    const std::string relative = "sounds/" + name + ".ogg";
    const std::string wav = "sounds/" + name + ".wav";
    if (!Resources::IsSafeName(name) || !Resources::IsSafeName(relative)) {
        Log::Warning("refused sound name \"" + name + "\"");
        return nullptr;
    }
    // Ogg is tried first and wins when both files exist.
    auto file = Resources::Find(relative);
    const bool vorbis = file.has_value();
    if (!file) file = Resources::Find(wav);
    if (!file) {
        Log::Warning("sound not found: " + wav + " or " + relative);
        return nullptr;
    }
    auto& cache = Cache();
    // Normalised, so that different spellings of one path share an entry.
    const std::string key = file->lexically_normal().string();
    // With an error code these calls report failure through their return values instead of
    // throwing.
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(*file, ec);
    const uintmax_t size = std::filesystem::file_size(*file, ec);
    if (auto it = cache.find(key); it != cache.end() && it->second.written == written && it->second.size == size) {
        // The lock comes back empty when the last owner has let go; the file is then loaded again.
        if (auto clip = it->second.clip.lock()) return clip;
    }
    // The clip's name is the resource name's last part, like a file's name.
    std::string shortName = std::filesystem::path(name).filename().string();
    auto clip = vorbis ? AudioClip::LoadVorbis(*file, std::move(shortName)) : AudioClip::LoadWav(*file, std::move(shortName));
    if (clip) {
        // Replaces an outdated entry, while holders of the older clip keep their samples.
        cache[key] = Cached{clip, written, size};
    } else {
        // An entry still here is outdated or its clip is gone, so it is dropped.
        cache.erase(key);
    }
    return clip;
}

}  // namespace eng
