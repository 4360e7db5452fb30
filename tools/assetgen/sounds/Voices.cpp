// The announcer's calls: a buzzing glottal source through three moving formant
// filters, with noise for the consonants. Short, bright and clearly a voice,
// which is all the game asks of them.
#include "Clips.h"

#include <string_view>

namespace snd {

namespace {

// Each word is a list of timed segments that Say turns into one buffer, sample by sample. Voiced
// segments steer three band-pass filters fed by a sawtooth, while Hiss and Burst segments add
// filtered noise on top. Formant positions, voice level, oscillator phase and filter memory carry
// over from one segment to the next, so sounds run into each other and segment order matters.
// GirlVoices holds the word table and renders it in order with one seed per word.
struct Formants {
    double f1, f2, f3;
};

// A girl's vowels (Hz).
constexpr Formants kA{850, 1220, 2810};   // "ah"
constexpr Formants kE{600, 2300, 2900};   // "eh"
constexpr Formants kI{330, 2750, 3300};   // "ee"
constexpr Formants kO{520, 950, 2800};    // "oh"
constexpr Formants kU{380, 980, 2650};    // "oo"
constexpr Formants kAw{640, 1000, 2800};  // "aw" (ball)
constexpr Formants kUh{720, 1400, 2900};  // "uh" (run)
constexpr Formants kL{380, 1300, 2900};
constexpr Formants kR{450, 1250, 1700};
constexpr Formants kM{300, 1300, 2600};
constexpr Formants kN{300, 1700, 2700};

enum class Kind { Voiced, Quiet, Hiss, Burst };

struct Segment {
    Kind kind;
    double seconds;
    Formants f{};     // voiced: the target the formants glide to
    double gain = 1;  // voiced: loudness; noise: level
    double centre = 0;  // noise: filter centre (Hz)
};

Segment V(Formants f, double s, double gain = 1.0) { return {Kind::Voiced, s, f, gain, 0}; }
Segment Hiss(double centre, double s, double gain) { return {Kind::Hiss, s, {}, gain, centre}; }
// At 25 ms the 7 ms decay in Say has fallen to about 3%, so the burst is nearly gone when its
// segment ends.
Segment Burst(double centre, double gain = 0.8) { return {Kind::Burst, 0.025, {}, gain, centre}; }
Segment Gap(double s) { return {Kind::Quiet, s, {}, 0, 0}; }

// The word must hold at least one segment and have a total length above zero: the code reads the
// first segment and divides by the total.
Buffer Say(const std::vector<Segment>& word, uint64_t seed, double pitch) {
    Rng rng(seed);
    double total = 0;
    for (const auto& s : word) total += s.seconds;
    // The extra 0.05 s leaves room after the last segment, so the closing fade falls there and not
    // on the final sound.
    Buffer b(Samples(total + 0.05), 0.0f);
    Svf f1, f2, f3, hissFilter;
    Phase glottis;
    // A word that opens with a consonant has no earlier vowel, so its first voiced segment glides
    // from this neutral shape.
    Formants now = word.front().kind == Kind::Voiced ? word.front().f : kUh;
    double level = 0;  // the voice's loudness, smoothed between segments
    size_t at = 0;
    for (const auto& seg : word) {
        const size_t n = Samples(seg.seconds);
        // Copied before the loop because the glide overwrites the current shape while still
        // needing its starting point. Noise and gaps leave the shape alone, so the next vowel
        // glides from the last one.
        const Formants from = now;
        for (size_t i = 0; i < n && at < b.size(); ++i, ++at) {
            const double t = static_cast<double>(at) / kRate;
            const double u = static_cast<double>(i) / static_cast<double>(std::max<size_t>(n, 1));
            // A caller's contour: up to a peak a third of the way in, then down.
            const double shape = t / total < 0.35 ? t / total / 0.35 : 1.0 - (t / total - 0.35) / 0.65;
            // With a pitch of 290 the contour rises from 261 Hz to about 342 Hz and returns, apart
            // from a 1% wobble.
            const double f0 = pitch * (0.9 + 0.28 * shape) * (1.0 + 0.01 * Sine(6 * t));
            double sample = 0;
            const double targetLevel = seg.kind == Kind::Voiced ? seg.gain : 0.0;
            // The level covers 0.4% of the remaining distance per sample, a time constant of about
            // 5.7 ms, which avoids clicks where voicing starts or stops.
            level += (targetLevel - level) * 0.004;
            if (seg.kind == Kind::Voiced) {
                // The target is reached 35% into the segment and then held: 77 ms into a 0.22 s
                // vowel.
                const double glide = std::min(1.0, u / 0.35);
                now = {from.f1 + (seg.f.f1 - from.f1) * glide, from.f2 + (seg.f.f2 - from.f2) * glide,
                       from.f3 + (seg.f.f3 - from.f3) * glide};
            }
            // The test is on level, not segment kind, so the voice rings on into a following gap
            // or consonant. From full level it takes about 52 ms to drop below this threshold.
            if (level > 1e-4) {
                f1.Set(now.f1, 7);
                f2.Set(now.f2, 10);
                f3.Set(now.f3, 12);
                const double src = Saw(glottis.Advance(f0), f0) + 0.05 * rng.Noise();
                sample += level * (f1.Band(src) + 0.55 * f2.Band(src) + 0.25 * f3.Band(src));
            }
            if (seg.kind == Kind::Hiss || seg.kind == Kind::Burst) {
                hissFilter.Set(seg.centre, seg.kind == Kind::Hiss ? 1.4 : 0.8);
                // The product of u and the segment length is the time since the segment began. A
                // 0.07 s hiss releases from 49 ms to 70 ms.
                const double env = seg.kind == Kind::Hiss ? Ahr(u * seg.seconds, 0.015, seg.seconds * 0.7, seg.seconds)
                                                          : Hit(u * seg.seconds, 0.001, 0.007);
                sample += seg.gain * env * hissFilter.Band(rng.Noise());
            }
            b[at] = static_cast<float>(sample);
        }
    }
    FinishEffect(b, 0.85f);
    return b;
}

}  // namespace

std::vector<Buffer> GirlVoices() {
    constexpr double kPitch = 290;  // Hz
    const double s = 1.0;
    const std::vector<std::vector<Segment>> words = {
        // BALL
        {Burst(500, 0.6), V(kAw, 0.22 * s), V(kL, 0.1 * s, 0.6)},
        // CHANGE
        {Hiss(3000, 0.07, 0.5), V(kE, 0.15), V(kI, 0.09), V(kN, 0.07, 0.6), Hiss(2800, 0.05, 0.25)},
        // FOUL
        {Hiss(1800, 0.07, 0.35), V(kA, 0.14), V(kU, 0.11), V(kL, 0.08, 0.6)},
        // FOURBALL
        {Hiss(1800, 0.06, 0.35), V(kAw, 0.15), V(kR, 0.06, 0.7), Burst(500, 0.5), V(kAw, 0.18), V(kL, 0.08, 0.6)},
        // GAMESET
        {Burst(1500, 0.5), V(kE, 0.12), V(kI, 0.05), V(kM, 0.06, 0.6), Hiss(6000, 0.08, 0.45), V(kE, 0.12),
         Gap(0.03), Burst(4500, 0.6)},
        // HOMERUN
        {Hiss(1500, 0.05, 0.2), V(kO, 0.13), V(kU, 0.04), V(kM, 0.06, 0.6), V(kR, 0.05, 0.7), V(kUh, 0.13),
         V(kN, 0.09, 0.6)},
        // KICKEROUT
        {Burst(2500, 0.6), V(kI, 0.08), Gap(0.03), Burst(2500, 0.6), V(kUh, 0.08), V(kR, 0.04, 0.7), V(kA, 0.12),
         V(kU, 0.09), Gap(0.02), Burst(4500, 0.6)},
        // OUT
        {V(kA, 0.15), V(kU, 0.11), Gap(0.03), Burst(4500, 0.6)},
        // PLAYBALL
        {Burst(800, 0.6), V(kL, 0.04, 0.6), V(kE, 0.12), V(kI, 0.06), Burst(500, 0.5), V(kAw, 0.17),
         V(kL, 0.08, 0.6)},
        // SAFE
        {Hiss(6000, 0.1, 0.5), V(kE, 0.14), V(kI, 0.07), Hiss(1800, 0.08, 0.35)},
        // STRIKE
        {Hiss(6000, 0.09, 0.5), Burst(4500, 0.5), V(kR, 0.05, 0.7), V(kA, 0.13), V(kI, 0.09), Gap(0.02),
         Burst(2500, 0.6)},
    };
    std::vector<Buffer> out;
    uint64_t seed = 3000;
    // The seed follows the position in the table, so inserting a word changes the noise of those
    // after it. The order must also match VOICE_GIRL_NAMES.
    for (const auto& w : words) out.push_back(Say(w, seed++, kPitch));
    return out;
}

}  // namespace snd
