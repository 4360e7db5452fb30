// The small synthesiser the sound generator draws every clip with: a seeded
// noise source, oscillators, a state-variable filter, envelopes, and the
// finishing steps (fades, peak normalising) that keep clips click- and
// clip-free. Everything is deterministic: the same build writes the same files.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace snd {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

inline size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
inline double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// xorshift64*: tiny, fast, and the same on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed ? seed * 0x9E3779B97F4A7C15ull : 0x2545F4914F6CDD1Dull) {}
    uint64_t Next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 0x2545F4914F6CDD1Dull;
    }
    // [0, 1)
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    // White noise in [-1, 1).
    float Noise() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

private:
    uint64_t s_;
};

// A phase accumulator; the waveforms take the phase in cycles [0, 1).
struct Phase {
    double p = 0;
    double Advance(double freq) {
        const double now = p;
        p += freq / kRate;
        p -= std::floor(p);
        return now;
    }
};

inline double Sine(double phase) { return std::sin(kTwoPi * phase); }
inline double Triangle(double phase) { return 4.0 * std::fabs(phase - 0.5) - 1.0; }

// PolyBLEP corrections keep the saw and square from aliasing into hiss.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
inline double Saw(double phase, double freq) { return 2.0 * phase - 1.0 - PolyBlep(phase, freq / kRate); }
inline double Square(double phase, double freq, double width = 0.5) {
    const double dt = freq / kRate;
    double v = phase < width ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    double shifted = phase + (1.0 - width);
    shifted -= std::floor(shifted);
    v -= PolyBlep(shifted, dt);
    return v;
}

// Topology-preserving state-variable filter (stable under fast cutoff sweeps).
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    void Set(double cutoff, double q) {
        cutoff = std::clamp(cutoff, 10.0, kRate * 0.45);
        const double g = std::tan(kPi * cutoff / kRate);
        k_ = 1.0 / std::max(q, 0.05);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    Out Run(double x) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
    }
    float Low(double x) { return Run(x).low; }
    float Band(double x) { return Run(x).band; }
    float High(double x) { return Run(x).high; }

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

// Envelopes over t seconds.
inline double ExpDecay(double t, double tau) { return t < 0 ? 0.0 : std::exp(-t / tau); }
// Rises linearly over `attack`, then decays exponentially.
inline double Hit(double t, double attack, double tau) {
    if (t < 0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Attack, hold at 1, linear release to 0 at `end`.
inline double Ahr(double t, double attack, double releaseStart, double end) {
    if (t < 0 || t >= end) return 0.0;
    if (t < attack) return t / attack;
    if (t < releaseStart) return 1.0;
    return (end - t) / (end - releaseStart);
}

// Adds src into dst at `at` samples; with wrap, what runs past the end comes
// back in at the start (seamless loops).
inline void Mix(Buffer& dst, const Buffer& src, size_t at, float gain = 1.0f, bool wrap = false) {
    for (size_t i = 0; i < src.size(); ++i) {
        size_t j = at + i;
        if (j >= dst.size()) {
            if (!wrap) break;
            j %= dst.size();
        }
        dst[j] += src[i] * gain;
    }
}

inline void SoftClip(Buffer& b, float drive) {
    const float norm = std::tanh(drive);
    for (float& s : b) s = std::tanh(s * drive) / norm;
}

// Short fades at both ends so a clip never starts or stops on a click.
inline void EdgeFades(Buffer& b, double in = 0.001, double out = 0.008) {
    const size_t ni = std::min(b.size(), Samples(in));
    const size_t no = std::min(b.size(), Samples(out));
    for (size_t i = 0; i < ni; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(ni);
    for (size_t i = 0; i < no; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(no);
}

inline void RemoveDc(Buffer& b) {
    // A one-pole high-pass at ~20 Hz.
    const double r = 1.0 - kTwoPi * 20.0 / kRate;
    double x1 = 0, y1 = 0;
    for (float& s : b) {
        const double y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = static_cast<float>(y);
    }
}

// Scales the clip so that its loudest sample sits at `peak` (below full scale:
// no clipping once it becomes 16-bit).
inline void Normalise(Buffer& b, float peak = 0.89f) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    if (m <= 0) return;
    const float g = peak / m;
    for (float& s : b) s *= g;
}

// A finished one-shot effect: DC removed, edges faded, peak set.
inline void FinishEffect(Buffer& b, float peak = 0.89f) {
    RemoveDc(b);
    EdgeFades(b);
    Normalise(b, peak);
}

}  // namespace snd
