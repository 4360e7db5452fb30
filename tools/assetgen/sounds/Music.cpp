// The two music loops: four bars each, drawn on a step grid into a buffer whose
// length is exactly the loop, with note tails wrapped round to the start, so
// the loop point is seamless.
#include "Clips.h"

namespace snd {

namespace {

// MainGame and Menu each create a Song, render notes and drum hits through the instrument
// functions into separate buffers, and mix those in at step positions. Each loop then takes the
// finished buffer out of the Song and normalises it, so all mixing has to come first. The noise
// instruments draw from one seeded Rng per loop, which makes the order of those calls part of the
// sound. MusicLoops returns the results in a fixed order that the writer in main.cpp pairs with
// names by index.
struct Note {
    // Counted from the start of the loop, not of the bar: step 18 is bar 1, sixteenth 2.
    int step;
    int length;  // in steps
    int midi;
};

class Song {
public:
    // The length is fixed here and must not be zero, because wrapped mixing takes positions modulo
    // the buffer size. 5000 samples by 64 steps gives 320000 samples.
    Song(size_t stepSamples, int steps) : step_(stepSamples), buf_(stepSamples * static_cast<size_t>(steps), 0.0f) {}

    size_t Step() const { return step_; }
    double StepSeconds() const { return static_cast<double>(step_) / kRate; }
    // The step must not be negative, as it is cast to an unsigned type. In MainGame the two-step
    // lead at step 62 starts at sample 310000 and is 11846 long, so its last 1846 samples land at
    // the start of the loop.
    void Add(const Buffer& note, int step, float gain) {
        Mix(buf_, note, step_ * static_cast<size_t>(step), gain, true);
    }
    // Moves the buffer out, so nothing may be added to the Song afterwards.
    Buffer Take() { return std::move(buf_); }

private:
    size_t step_;
    Buffer buf_;
};

// Instruments: each renders one note (tail included) into its own buffer.

Buffer Lead(double freq, double seconds, double width) {
    const double tail = 0.06;
    Buffer b(Samples(seconds + tail));
    Phase ph;
    Svf lp;
    lp.Set(3800, 0.8);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The vibrato is 0.6% deep at 5.5 Hz and grows over the first 0.15 s, so a note begins on
        // pitch.
        const double vib = 1.0 + 0.006 * Sine(5.5 * t) * std::min(1.0, t / 0.15);
        const double f = freq * vib;
        // The release begins at 80% of the note and reaches zero where the buffer ends, so the
        // tail closes without a click. The second factor gives the onset an accent that settles
        // from 1.0 to 0.8.
        const double env = Ahr(t, 0.005, seconds * 0.8, seconds + tail) * (0.8 + 0.2 * ExpDecay(t, 0.08));
        b[i] = static_cast<float>(env) * lp.Low(Square(ph.Advance(f), f, width));
    }
    return b;
}

Buffer SoftLead(double freq, double seconds) {
    const double tail = 0.12;
    Buffer b(Samples(seconds + tail));
    Phase ph;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = freq * (1.0 + 0.008 * Sine(5.0 * t) * std::min(1.0, t / 0.25));
        const double p = ph.Advance(f);
        const double env = Ahr(t, 0.02, seconds * 0.7, seconds + tail);
        // Doubling the phase adds a quiet octave; it may exceed one cycle because a sine repeats.
        b[i] = static_cast<float>(env * (0.8 * Triangle(p) + 0.2 * Sine(2 * p)));
    }
    return b;
}

Buffer Bass(double freq, double seconds, double cutoff) {
    Buffer b(Samples(seconds + 0.03));
    Phase ph;
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The cutoff falls from 1.5 times the given value towards half of it: 900 goes from 1350
        // Hz down to about 450 Hz. That is why the filter is set again for each sample.
        lp.Set(cutoff * (0.5 + ExpDecay(t, 0.06)), 1.1);
        const double env = Ahr(t, 0.003, seconds * 0.85, seconds + 0.03);
        b[i] = static_cast<float>(env) * lp.Low(0.7 * Saw(ph.Advance(freq), freq) + 0.5 * Sine(ph.p));
    }
    return b;
}

Buffer Stab(const std::vector<int>& chord, double seconds) {
    Buffer b(Samples(seconds + 0.05));
    for (int m : chord) {
        const double f = Midi(m);
        // Each chord note needs its own phase and filter state, since the notes are rendered one
        // after another over the same stretch of time.
        Phase ph;
        Svf lp;
        lp.Set(2400, 0.7);
        for (size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double p = ph.Advance(f);
            // Hit never quite reaches zero, so Ahr, with no attack of its own, closes the sound at
            // the end of the buffer.
            const double env = Hit(t, 0.002, seconds * 0.45) * Ahr(t, 0.0, seconds, seconds + 0.05);
            b[i] += static_cast<float>(env) * lp.Low(0.6 * Triangle(p) + 0.4 * Square(p, f, 0.5));
        }
    }
    return b;
}

// A two-operator FM electric piano: a bright bark that mellows.
Buffer Piano(double freq, double seconds) {
    const double tail = 0.25;
    Buffer b(Samples(seconds + tail));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double index = 1.6 * ExpDecay(t, 0.25) + 0.3;
        // The modulator runs at the carrier's own frequency, which keeps the added partials on
        // multiples of the note. The index drops from 1.9 to about 0.3, taking the brightness with
        // it.
        const double mod = Sine(freq * t) * index;
        const double env = Hit(t, 0.003, 0.9) * Ahr(t, 0.0, seconds, seconds + tail);
        b[i] = static_cast<float>(env * std::sin(kTwoPi * freq * t + mod));
    }
    return b;
}

Buffer Kick(double punch) {
    Buffer b(Samples(0.28));
    Phase ph;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch dives from 158 Hz towards 48 Hz and is near 88 Hz after 30 ms.
        const double f = 48 + 110 * std::exp(-t / 0.03);
        // A larger punch lengthens the decay, not the level.
        b[i] = static_cast<float>(Hit(t, 0.001, 0.11 * punch) * Sine(ph.Advance(f)));
    }
    return b;
}

Buffer Snare(Rng& rng, double tone) {
    Buffer b(Samples(0.22));
    Phase ph;
    Svf bp;
    bp.Set(2200, 0.6);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] = static_cast<float>(tone * Hit(t, 0.001, 0.04) * Sine(ph.Advance(200 - 30 * t)) +
                                  Hit(t, 0.001, 0.06) * bp.Band(rng.Noise()) * 1.6);
    }
    return b;
}

Buffer Hat(Rng& rng, double tau) {
    // Six time constants leave about 0.25% of the peak, so the buffer can simply stop there.
    Buffer b(Samples(tau * 6));
    Svf hp;
    hp.Set(7500, 0.7);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] = static_cast<float>(Hit(t, 0.0005, tau)) * hp.High(rng.Noise());
    }
    return b;
}

Buffer MainGame() {
    Rng rng(2001);
    Song song(5000, 64);  // 16ths of 5000 samples: ~132 bpm, 7.26 s
    const double s = song.StepSeconds();
    const int roots[4] = {48, 43, 45, 41};  // C G Am F
    const std::vector<int> chords[4] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    const std::vector<Note> melody = {
        {0, 2, 76},  {2, 2, 79},  {4, 3, 84},  {7, 1, 83},  {8, 2, 79},  {10, 2, 76}, {12, 4, 79},
        {16, 2, 74}, {18, 2, 79}, {20, 3, 83}, {23, 1, 81}, {24, 2, 79}, {26, 2, 74}, {28, 4, 79},
        {32, 2, 84}, {34, 2, 83}, {36, 3, 81}, {39, 1, 79}, {40, 2, 76}, {42, 2, 81}, {44, 4, 84},
        {48, 2, 81}, {50, 2, 84}, {52, 2, 77}, {54, 2, 81}, {56, 3, 79}, {59, 1, 76}, {60, 2, 74}, {62, 2, 79},
    };
    // A two-step note asks for 0.209 s and lasts 0.269 s with its tail, longer than its 0.227 s
    // slot, so neighbours overlap slightly.
    for (const Note& n : melody) song.Add(Lead(Midi(n.midi), n.length * s * 0.92, 0.25), n.step, 0.22f);
    // The hits are rendered once and reused. Reordering the three noise sounds would change their
    // samples, because they share the generator.
    const Buffer kick = Kick(1.0), snare = Snare(rng, 0.6), hat = Hat(rng, 0.012), openHat = Hat(rng, 0.05);
    for (int bar = 0; bar < 4; ++bar) {
        const int b0 = bar * 16;
        for (int e = 0; e < 8; ++e) {
            // Eighths alternate between the root and its octave: 48, 60, 48, 60 in the first bar.
            const int note = roots[bar] + ((e % 2) ? 12 : 0);
            song.Add(Bass(Midi(note), s * 1.7, 900), b0 + e * 2, 0.32f);
        }
        for (int off : {2, 6, 10, 14}) song.Add(Stab(chords[bar], s * 1.2), b0 + off, 0.09f);
        for (int k : {0, 8}) song.Add(kick, b0 + k, 0.55f);
        if (bar % 2 == 1) song.Add(kick, b0 + 10, 0.4f);
        for (int sn : {4, 12}) song.Add(snare, b0 + sn, 0.28f);
        // Offbeat eighths are the louder ones, and the last of each bar is the open hat.
        for (int h = 0; h < 16; h += 2) song.Add(h == 14 ? openHat : hat, b0 + h, h % 4 == 2 ? 0.14f : 0.09f);
    }
    Buffer b = song.Take();
    // Overlapping parts can add up past full scale. One common factor brings them back and keeps
    // their balance, so only the ratios between the gains above matter.
    Normalise(b, 0.85f);
    return b;
}

Buffer Menu() {
    Rng rng(2002);
    Song song(6600, 64);  // 16ths of 6600 samples: ~100 bpm, 9.58 s
    const double s = song.StepSeconds();
    const int roots[4] = {41, 38, 46, 48};  // F Dm Bb C
    const std::vector<int> chords[4] = {{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67}};
    const std::vector<Note> melody = {
        {0, 4, 81},  {4, 2, 84},  {6, 2, 81},  {8, 6, 79},  {14, 2, 77}, {16, 4, 77}, {20, 2, 81},
        {22, 2, 77}, {24, 8, 74}, {32, 2, 74}, {34, 2, 77}, {36, 4, 82}, {40, 2, 81}, {42, 2, 79},
        {44, 4, 77}, {48, 4, 76}, {52, 2, 79}, {54, 2, 84}, {56, 4, 82}, {60, 2, 81}, {62, 2, 79},
    };
    for (const Note& n : melody) song.Add(SoftLead(Midi(n.midi), n.length * s * 0.95), n.step, 0.2f);
    const Buffer kick = Kick(0.8), shaker = Hat(rng, 0.02);
    Buffer snap(Samples(0.08));
    {
        Svf bp;
        bp.Set(3000, 1.2);
        for (size_t i = 0; i < snap.size(); ++i)
            snap[i] = static_cast<float>(Hit(static_cast<double>(i) / kRate, 0.0005, 0.015)) * bp.Band(rng.Noise());
    }
    for (int bar = 0; bar < 4; ++bar) {
        const int b0 = bar * 16;
        // Arpeggio up and down the chord, an octave above.
        const std::vector<int>& c = chords[bar];
        // The first bar's chord 65, 69, 72 becomes 65, 69, 72, 77, 72, 69, 65, 69.
        const int arp[8] = {c[0], c[1], c[2], c[0] + 12, c[2], c[1], c[0], c[1]};
        for (int e = 0; e < 8; ++e) song.Add(Piano(Midi(arp[e]), s * 1.8), b0 + e * 2, 0.11f);
        // The long bass notes last 5.5 steps plus a 0.03 s tail and so end before the next one
        // enters six steps later.
        song.Add(Bass(Midi(roots[bar]), s * 5.5, 500), b0, 0.34f);
        song.Add(Bass(Midi(roots[bar] + 7), s * 1.6, 500), b0 + 6, 0.26f);
        song.Add(Bass(Midi(roots[bar]), s * 5.5, 500), b0 + 8, 0.34f);
        song.Add(Bass(Midi(roots[bar] + 12), s * 1.6, 500), b0 + 14, 0.24f);
        for (int k : {0, 8}) song.Add(kick, b0 + k, 0.4f);
        for (int r : {4, 12}) song.Add(snap, b0 + r, 0.3f);
        for (int h = 0; h < 16; ++h) song.Add(shaker, b0 + h, h % 2 ? 0.04f : 0.07f);
    }
    Buffer b = song.Take();
    Normalise(b, 0.85f);
    return b;
}

}  // namespace

// The order must match BGM_NAMES, which WriteAll walks by the same index.
std::vector<Buffer> MusicLoops() { return {MainGame(), Menu()}; }

}  // namespace snd
