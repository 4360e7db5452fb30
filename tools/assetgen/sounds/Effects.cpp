// The twelve sound effects. Each is drawn from scratch with its own seed.
#include "Clips.h"

namespace snd {

namespace {

// A bell-like tone: inharmonic-free partials with shorter decays up high.
void Bell(Buffer& out, double start, double freq, double gain, double tau) {
    // The first three partials are whole multiples of the note; 4.2 and 5.4 are stretched off the
    // series, which gives the metallic edge.
    static constexpr double kRatio[] = {1.0, 2.0, 3.0, 4.2, 5.4};
    static constexpr double kAmp[] = {1.0, 0.45, 0.25, 0.12, 0.06};
    const size_t at = Samples(start);
    // Six time constants, by which an exponential has fallen to about 0.0025, so stopping there is
    // hardly heard.
    const size_t n = Samples(tau * 6.0);
    for (int p = 0; p < 5; ++p) {
        const double f = freq * kRatio[p];
        // Partials close to half the sample rate are dropped, since anything above that half would
        // fold back as a false lower tone.
        if (f > kRate * 0.45) continue;
        const double pt = tau / (1.0 + p * 0.9);
        // Tones are added to what is already in the buffer and cut at its end, so a bell may start
        // late or ring too long without writing outside it.
        for (size_t i = 0; i < n && at + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[at + i] += static_cast<float>(gain * kAmp[p] * Hit(t, 0.002, pt) * Sine(f * t));
        }
    }
}

// A falling sine "thump" for impacts.
void Thump(Buffer& out, double start, double f0, double f1, double drop, double tau, double gain) {
    const size_t at = Samples(start);
    Phase ph;
    for (size_t i = at; i < out.size(); ++i) {
        const double t = static_cast<double>(i - at) / kRate;
        // The pitch slides from f0 to f1 with time constant `drop`: for 220, 70 and 0.02 it is
        // about 125 Hz after 0.02 s. The Phase accumulates the changing frequency; Sine(f * t)
        // would bend the pitch wrongly during the slide.
        const double f = f1 + (f0 - f1) * std::exp(-t / drop);
        out[i] += static_cast<float>(gain * Hit(t, 0.001, tau) * Sine(ph.Advance(f)));
    }
}

// Filtered noise with an envelope.
enum class Band { Low, Mid, High };
// Adds to the buffer and takes one noise value from the caller's generator for each sample
// written, so changing a length also changes the later random values of that effect. The burst
// stops dead at `length`, which should therefore be several times tau, as in the pop of Cracker
// with 0.05 against 0.008.
void NoiseBurst(Buffer& out, Rng& rng, double start, double length, double cutoff, double q, Band band,
                double attack, double tau, double gain) {
    Svf f;
    f.Set(cutoff, q);
    const size_t at = Samples(start);
    const size_t n = Samples(length);
    for (size_t i = 0; i < n && at + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const auto o = f.Run(rng.Noise());
        const float s = band == Band::Low ? o.low : band == Band::Mid ? o.band : o.high;
        out[at + i] += static_cast<float>(gain * Hit(t, attack, tau)) * s;
    }
}

// Struck metal: detuned pairs of inharmonic partials beat against each other.
void Metal(Buffer& out, Rng& rng, double base, const std::vector<double>& ratios, double tau, double gain) {
    for (size_t p = 0; p < ratios.size(); ++p) {
        const double f = base * ratios[p];
        // Skipped before the two draws below, so a dropped partial uses up no random values.
        if (f > kRate * 0.45) continue;
        const double pt = tau / (1.0 + 0.35 * static_cast<double>(p));
        const double amp = gain / (1.0 + 0.5 * static_cast<double>(p));
        // The second sine runs 0.8 to 3 Hz higher, so the pair swells and fades that many times a
        // second. The factor 0.5 below keeps their sum within amp.
        const double beat = rng.Range(0.8, 3.0);
        const double phase = rng.Uniform();
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double e = Hit(t, 0.0008, pt);
            // The time test stops the loop from ending during the attack, when the envelope can
            // still be near zero.
            if (e < 1e-5 && t > 0.01) break;
            out[i] += static_cast<float>(amp * e * 0.5 *
                                         (Sine(f * t + phase) + Sine((f + beat) * t + phase * 0.5)));
        }
    }
}

Buffer ButtonCommon() {
    Rng rng(101);
    Buffer b(Samples(0.07));
    Phase ph, body;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The click falls from 1800 Hz towards 1100 and is near 1358 after 6 ms, while the body
        // stays at 620. They need separate Phase objects because their frequencies differ.
        const double f = 1100.0 + 700.0 * std::exp(-t / 0.006);
        b[i] += static_cast<float>(0.8 * Hit(t, 0.0005, 0.012) * Sine(ph.Advance(f)));
        b[i] += static_cast<float>(0.35 * Hit(t, 0.0005, 0.02) * Sine(body.Advance(620.0)));
    }
    NoiseBurst(b, rng, 0, 0.006, 4000, 0.7, Band::High, 0.0002, 0.0015, 0.5);
    FinishEffect(b, 0.8f);
    return b;
}

Buffer Cancel() {
    Buffer b(Samples(0.22));
    struct Note {
        double start, length, freq;
    };
    // Two notes, D5 then G4, a fifth down. The first ends at 0.08 s and the second runs from 0.085
    // to 0.215, inside the buffer of 0.22. Filter and phase are made anew per note, so nothing of
    // the first carries into the second.
    for (const Note& n : {Note{0.0, 0.08, Midi(74)}, Note{0.085, 0.13, Midi(67)}}) {
        Svf lp;
        lp.Set(2600, 0.7);
        Phase ph;
        const size_t at = Samples(n.start);
        const size_t len = Samples(n.length);
        for (size_t i = 0; i < len && at + i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env = Ahr(t, 0.003, n.length * 0.45, n.length);
            b[at + i] += static_cast<float>(0.6 * env) * lp.Low(Square(ph.Advance(n.freq), n.freq, 0.35));
        }
    }
    FinishEffect(b, 0.75f);
    return b;
}

Buffer ScoreIn() {
    // The buffer, not the bells, sets the length: the second bell asks for 6 * 0.3 = 1.8 s but has
    // only 0.73 s left after its start.
    Buffer b(Samples(0.8));
    Bell(b, 0.0, Midi(83), 0.7, 0.22);   // B5
    Bell(b, 0.07, Midi(88), 0.9, 0.3);   // E6
    FinishEffect(b, 0.85f);
    return b;
}

Buffer Cracker() {
    Rng rng(404);
    Buffer b(Samples(0.7));
    // The pop: a hard, wide noise crack over a low thump.
    NoiseBurst(b, rng, 0, 0.05, 1500, 0.6, Band::Mid, 0.0003, 0.008, 1.6);
    NoiseBurst(b, rng, 0, 0.03, 6000, 0.7, Band::High, 0.0002, 0.004, 0.8);
    Thump(b, 0, 220, 70, 0.02, 0.05, 0.9);
    // Streamers flying out: a bright hiss that fades.
    NoiseBurst(b, rng, 0.01, 0.4, 3500, 1.2, Band::Mid, 0.01, 0.09, 0.35);
    // Crackle: sparse tiny snaps, thinning out.
    Svf hp;
    hp.Set(2500, 0.8);
    for (size_t i = Samples(0.02); i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // This is a chance per sample, about 1 in 280 at 0.02 s and 1 in 2060 at 0.38 s. Between
        // snaps the filter is fed zeros, so it must still run for the last snap to ring out.
        const double density = 0.004 * std::exp(-t / 0.18);
        const float snap = rng.Uniform() < density ? rng.Noise() * 3.0f : 0.0f;
        b[i] += 0.6f * hp.High(snap);
    }
    // Clipping acts on the sum, so it has to come after the last layer is added.
    SoftClip(b, 1.5f);
    FinishEffect(b, 0.88f);
    return b;
}

Buffer CheerJoy() {
    Rng rng(505);
    const double length = 1.7;
    Buffer b(Samples(length));
    // A small crowd: each voice a buzzing source through "ah"/"eh" formants,
    // sliding up as it gets excited.
    static constexpr double kVowels[][3] = {{800, 1200, 2700}, {650, 1750, 2600}, {720, 1400, 2650}};
    // One generator supplies both the voice settings and the breath noise, sample by sample.
    // Changing a voice's length or adding a draw therefore alters the voices and claps after it,
    // though the result stays repeatable.
    for (int v = 0; v < 22; ++v) {
        const double f0 = rng.Range(170, 430);
        // The remainder keeps the index in range even if the draw were exactly 1: 0.7 gives row 2,
        // and 1.0 would give 3, which wraps to 0.
        const double* fm = kVowels[static_cast<int>(rng.Uniform() * 3) % 3];
        const double attack = rng.Range(0.03, 0.25);
        const double stop = rng.Range(1.1, length - 0.02);
        const double vibRate = rng.Range(4.5, 7.0);
        const double vibPhase = rng.Uniform();
        const double gain = rng.Range(0.5, 1.0);
        Svf f1, f2, f3;
        // Every formant is shifted by up to a tenth, so voices sharing a vowel still differ.
        f1.Set(fm[0] * rng.Range(0.9, 1.1), 6);
        f2.Set(fm[1] * rng.Range(0.9, 1.1), 8);
        f3.Set(fm[2] * rng.Range(0.9, 1.1), 10);
        Phase ph;
        for (size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            if (t > stop) break;
            // The pitch climbs towards 1.18 times f0, then sags by 0.08 per second after 0.9 s:
            // about 1.11 at 0.25 s and 1.13 at 1.5 s.
            const double glide = 1.0 + 0.18 * (1.0 - std::exp(-t / 0.25)) - 0.08 * std::max(0.0, t - 0.9);
            const double f = f0 * glide * (1.0 + 0.025 * Sine(vibRate * t + vibPhase));
            const double src = Saw(ph.Advance(f), f) + 0.15 * rng.Noise();
            const double env = Ahr(t, attack, stop - 0.35, stop);
            b[i] += static_cast<float>(gain * env * (f1.Band(src) + 0.6 * f2.Band(src) + 0.3 * f3.Band(src)));
        }
    }
    // Clapping under the voices: many short noise slaps.
    Svf clapTone;
    clapTone.Set(1800, 0.9);
    // Claps are collected dry in their own buffer because they are drawn in random time order,
    // while the filter carries state and must run over the samples once, from start to end.
    Buffer claps(b.size(), 0.0f);
    for (int c = 0; c < 70; ++c) {
        const double at = rng.Range(0.0, length - 0.2);
        const size_t s = Samples(at);
        // The envelope is read at the clap's start time, so it shapes the applause as a whole and
        // not the single slap.
        const double g = rng.Range(0.4, 1.0) * Ahr(at, 0.15, 1.0, length);
        for (size_t i = 0; i < Samples(0.03) && s + i < claps.size(); ++i)
            claps[s + i] += static_cast<float>(g * ExpDecay(static_cast<double>(i) / kRate, 0.006)) * rng.Noise();
    }
    for (size_t i = 0; i < b.size(); ++i) b[i] += 1.2f * clapTone.Band(claps[i]);
    FinishEffect(b, 0.85f);
    return b;
}

Buffer Unlock() {
    Rng rng(606);
    Buffer b(Samples(1.0));
    const double notes[] = {Midi(72), Midi(76), Midi(79), Midi(84)};  // C E G C
    for (int i = 0; i < 4; ++i) {
        // Notes start at 0, 0.085, 0.17 and 0.255 s. The first three squares last 0.1 s, so they
        // overlap the next note by 15 ms; the last note is louder and rings longer.
        const double start = 0.085 * i;
        Bell(b, start, notes[i], i == 3 ? 0.9 : 0.6, i == 3 ? 0.3 : 0.14);
        // A soft square an octave down gives the jingle its game-like body.
        Phase ph;
        const double len = i == 3 ? 0.45 : 0.1;
        const size_t at = Samples(start);
        for (size_t k = 0; k < Samples(len) && at + k < b.size(); ++k) {
            const double t = static_cast<double>(k) / kRate;
            const double f = notes[i] / 2.0;
            b[at + k] += static_cast<float>(0.18 * Ahr(t, 0.004, len * 0.5, len) * Square(ph.Advance(f), f, 0.25));
        }
    }
    // Sparkle on the last note.
    for (int s = 0; s < 14; ++s) {
        // Starts lie between 0.26 and 0.76 s, just after the last note begins. A sparkle lasts 6 *
        // 0.04 = 0.24 s, so even the latest ends with the one-second buffer.
        const double at = 0.26 + rng.Range(0.0, 0.5);
        Bell(b, at, rng.Range(2500, 5200), 0.12, 0.04);
    }
    FinishEffect(b, 0.85f);
    return b;
}

Buffer ResultScoreUp() {
    // Very short, yet more than six times the longer decay of 0.006 s, so the tick has died away
    // by the end.
    Buffer b(Samples(0.04));
    Phase hi, lo;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] = static_cast<float>(0.8 * Hit(t, 0.0004, 0.006) * Sine(hi.Advance(2600)) +
                                  0.2 * Hit(t, 0.0004, 0.004) * Square(lo.Advance(1300), 1300));
    }
    FinishEffect(b, 0.7f);
    return b;
}

Buffer CrusherMove() {
    Rng rng(808);
    const double length = 0.3;
    Buffer b(Samples(length));
    Svf bp, lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The band sweeps up as the crusher drops, then falls away.
        const double centre = t < 0.1 ? 500 + 2200 * (t / 0.1) : 2700 - 1900 * std::min(1.0, (t - 0.1) / 0.2);
        // Retuned at every sample to make the sweep smooth. Both halves of the formula give 2700
        // at 0.1 s, so the turn has no jump: the centre is 500 at the start, 1600 at 0.05 s and
        // 800 at the end.
        bp.Set(centre, 1.6);
        lp.Set(300, 0.7);
        const double n = rng.Noise();
        // The level peaks at 1 where the sweep turns, at 0.1 s, and both branches meet there. It
        // is about 0.35 at 0.05 s and 0.04 at the end.
        const double env = t < 0.1 ? std::pow(t / 0.1, 1.5) : std::exp(-(t - 0.1) / 0.06);
        b[i] = static_cast<float>(env * (bp.Band(n) + 0.5 * lp.Low(n)));
    }
    FinishEffect(b, 0.7f);
    return b;
}

Buffer CrushNormal() {
    Rng rng(909);
    Buffer b(Samples(0.4));
    Thump(b, 0, 130, 42, 0.03, 0.09, 1.0);
    NoiseBurst(b, rng, 0, 0.12, 700, 0.7, Band::Low, 0.0005, 0.035, 0.9);
    // The crunch: gritty mid noise in uneven grains.
    Svf bp;
    bp.Set(1600, 1.0);
    // There is no check against the buffer's end here, so this length must stay below the 0.4 s
    // allocated above.
    for (size_t i = 0; i < Samples(0.12); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The noise is pulsed between 0 and 1 about 190 times a second. The inner 37 Hz sine
        // pushes the pulses back and forth, so the grains come unevenly and do not settle into a
        // clear tone.
        const double grain = 0.5 + 0.5 * Sine(190 * t + 0.3 * Sine(37 * t));
        b[i] += static_cast<float>(0.6 * grain * Hit(t, 0.0005, 0.03)) * bp.Band(rng.Noise());
    }
    SoftClip(b, 1.8f);
    FinishEffect(b, 0.89f);
    return b;
}

Buffer CrushMetal() {
    Rng rng(1010);
    Buffer b(Samples(0.95));
    // The uneven ratios keep the partials from fusing into one note. They reach from 430 to about
    // 2417 Hz, and the last decays in 0.13 s against 0.45 for the first.
    Metal(b, rng, 430, {1.0, 1.47, 2.09, 2.56, 3.17, 3.91, 4.73, 5.62}, 0.45, 0.6);
    NoiseBurst(b, rng, 0, 0.02, 5000, 0.8, Band::High, 0.0002, 0.003, 0.9);
    Thump(b, 0, 160, 70, 0.02, 0.05, 0.5);
    FinishEffect(b, 0.86f);
    return b;
}

Buffer CrushHeavyMetal() {
    Rng rng(1111);
    const double length = 1.35;
    Buffer b(Samples(length));
    std::vector<double> ratios;
    // The spacing of 0.83 exceeds the largest combined shift of 0.4, so the ratios stay in rising
    // order. Metal relies on that order to give higher partials less gain and shorter decay.
    for (int i = 0; i < 12; ++i) ratios.push_back(1.0 + i * 0.83 + rng.Range(-0.2, 0.2));
    Metal(b, rng, 175, ratios, 0.7, 0.55);
    Thump(b, 0, 90, 34, 0.05, 0.16, 1.1);
    // The crash: noise whose brightness falls away, with a rattle in it.
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The cutoff falls from 6900 Hz towards 900 and is about 3100 after 0.18 s.
        lp.Set(900 + 6000 * std::exp(-t / 0.18), 0.8);
        // The rattle swings the level between 0.2 and 1.0, 23 times a second.
        const double rattle = 0.6 + 0.4 * Sine(23 * t);
        b[i] += static_cast<float>(0.5 * rattle * Hit(t, 0.001, 0.22)) * lp.Low(rng.Noise());
    }
    SoftClip(b, 1.6f);
    FinishEffect(b, 0.89f);
    return b;
}

Buffer CrushGlass() {
    Rng rng(1212);
    const double length = 0.85;
    Buffer b(Samples(length));
    NoiseBurst(b, rng, 0, 0.03, 3500, 0.7, Band::High, 0.0002, 0.006, 1.0);
    // Shards: short high pings, most of them early.
    for (int s = 0; s < 46; ++s) {
        const double u = rng.Uniform();
        // Squaring crowds the shards towards the start: u of 0.5 gives 0.15 s, so about half fall
        // in the first quarter of the 0.6 s span. The gain reuses u, which makes late shards
        // quieter, down to 0.4 of their drawn level.
        const double at = 0.6 * u * u;
        const double f = rng.Range(2200, 7800);
        const double tau = rng.Range(0.012, 0.07);
        const double gain = rng.Range(0.25, 0.8) * (1.0 - 0.6 * u);
        const size_t start = Samples(at);
        for (size_t i = 0; i < Samples(tau * 6) && start + i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double e = Hit(t, 0.0003, tau);
            b[start + i] += static_cast<float>(gain * e * (Sine(f * t) + 0.4 * Sine(f * 2.31 * t)));
        }
    }
    NoiseBurst(b, rng, 0.02, 0.5, 7000, 0.7, Band::High, 0.005, 0.12, 0.15);
    FinishEffect(b, 0.86f);
    return b;
}

}  // namespace

// The position in this list is the clip's index, so it must keep the order of SE_NAMES:
// ButtonCommon is 0 and CrushGlass is 11. Effects share no generator, so editing one leaves the
// sound of the others unchanged.
std::vector<Buffer> Effects() {
    return {ButtonCommon(), Cancel(),      ScoreIn(),     Cracker(),    CheerJoy(),        Unlock(),
            ResultScoreUp(), CrusherMove(), CrushNormal(), CrushMetal(), CrushHeavyMetal(), CrushGlass()};
}

}  // namespace snd
