/*
 * Builds a fixed table of short sounds as 16-bit samples, and prepares spoken lines. MakeSound
 * finds an entry by its name, seeds a Noise with that name and hands it to the entry's maker,
 * which sums rings, chirps, notes and filtered noise into a buffer of doubles; Normalised then
 * scales the sum to the entry's peak. The Add helpers take their start in seconds and stop at the
 * buffer's end, so a maker sizes its buffer before adding. Draws from the Noise are taken in
 * sequence, so adding or removing one changes what follows it in that sound. The speech functions
 * at the end use none of the synthesis.
 */
#include "soundgen/SoundSet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>

namespace soundgen {

namespace {

constexpr double Pi = std::numbers::pi;

// A small generator of our own, seeded by the sound's name: the same noise on every machine.
class Noise {
public:
    explicit Noise(const std::string& seed) {
        // Hashes the name byte by byte into the state, starting from the member's initial value.
        // The cast to unsigned char keeps bytes above 127 the same whether char is signed or not.
        for (char c : seed)
            m_State = (m_State ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        // A zero state would stay zero through the shifts and xors in Next, giving -1 for ever.
        if (!m_State)
            m_State = 1;
    }
    double Next() { // -1 to 1
        m_State ^= m_State << 13;
        m_State ^= m_State >> 7;
        m_State ^= m_State << 17;
        // The top 53 bits fit a double exactly. Divided by 2^52 they run from 0 to just under 2,
        // so the result includes -1 but stays below 1.
        return static_cast<double>(m_State >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }
    // Maps the -1 to 1 draw onto a to b: with 900 and 2600, a draw of 0 gives 1750. Each call uses
    // up one draw.
    double Uniform(double a, double b) { return a + (b - a) * (Next() * 0.5 + 0.5); }

private:
    std::uint64_t m_State = 0xCBF29CE484222325ull;
};

using Buffer = std::vector<double>;

// Drops the fraction: 0.03 seconds is 661.5 samples at 22050 and becomes 661. The time must not be
// negative, as the result is unsigned.
std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * Rate); }

// A two-pole band-pass (constant peak gain), low-pass or high-pass filter.
class Biquad {
public:
    static Biquad Band(double hz, double q) { return Make(hz, q, 0); }
    static Biquad Low(double hz, double q = 0.707) { return Make(hz, q, 1); }
    static Biquad High(double hz, double q = 0.707) { return Make(hz, q, 2); }
    // Needs one call per sample, in order, since the output depends on the last two inputs and
    // outputs. The older value of each pair is overwritten first; the other way round, both would
    // hold the newest.
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    // Takes over the new coefficients but keeps the history of inputs and outputs, so a filter can
    // be swept while it runs without restarting from silence.
    void Tune(double hz, double q, int kind) {
        Biquad other = Make(hz, q, kind);
        b0 = other.b0, b1 = other.b1, b2 = other.b2, a1 = other.a1, a2 = other.a2;
    }

private:
    static Biquad Make(double hz, double q, int kind) {
        Biquad f;
        // The frequency is held between 20 Hz and 0.45 of the rate, 9922.5 Hz, which keeps it
        // under half the rate where the design stops working. A larger q makes alpha smaller and
        // the band narrower.
        const double w = 2.0 * Pi * std::clamp(hz, 20.0, Rate * 0.45) / Rate, alpha = std::sin(w) / (2.0 * q),
                     c = std::cos(w), a0 = 1.0 + alpha;
        if (kind == 0) {
            f.b0 = alpha / a0, f.b1 = 0.0, f.b2 = -alpha / a0;
        } else if (kind == 1) {
            f.b0 = (1.0 - c) / 2.0 / a0, f.b1 = (1.0 - c) / a0, f.b2 = f.b0;
        } else {
            f.b0 = (1.0 + c) / 2.0 / a0, f.b1 = -(1.0 + c) / a0, f.b2 = f.b0;
        }
        // The feedback terms are the same for the three kinds; only the feed-forward terms above
        // differ. All are divided by a0 so that Run needs no division.
        f.a1 = -2.0 * c / a0, f.a2 = (1.0 - alpha) / a0;
        return f;
    }
    // The defaults pass the input through unchanged, and the zero history means a new filter
    // starts from silence.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Envelope: a linear attack then an exponential decay with the time constant given.
double Env(double t, double attack, double decay) {
    if (t < 0.0)
        return 0.0;
    // With an attack of zero this test is false for every t that gets here, so the division by
    // zero is never reached and the decay starts at 1.
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A damped partial added at a time.
void AddRing(Buffer& out, double at, double hz, double decay, double level, double attack = 0.001) {
    const std::size_t from = Samples(at);
    // Seven time constants bring the decay to about 0.0009 of its start, low enough to stop there.
    // A decay of 0.012 with the default attack lasts 0.085 seconds. When the start lies past the
    // buffer's end, to is below from and the loop does not run.
    const std::size_t to = std::min(out.size(), from + Samples(decay * 7.0 + attack));
    double phase = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / Rate;
        out[i] += level * Env(t, attack, decay) * std::sin(phase);
        // The phase starts at zero for each partial, so it begins at a zero crossing wherever it
        // is placed.
        phase += 2.0 * Pi * hz / Rate;
    }
}

// A burst of filtered noise added at a time.
void AddNoise(Buffer& out, Noise& noise, double at, double seconds, Biquad filter, double level, double attack,
              double decay) {
    const std::size_t from = Samples(at);
    const std::size_t to = std::min(out.size(), from + Samples(seconds));
    for (std::size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / Rate;
        out[i] += level * Env(t, attack, decay) * filter.Run(noise.Next());
    }
}

// A swoosh: noise through a band that sweeps from one frequency to another and back.
void AddSwoosh(Buffer& out, Noise& noise, double at, double seconds, double lowHz, double highHz, double level) {
    const std::size_t from = Samples(at);
    const std::size_t to = std::min(out.size(), from + Samples(seconds));
    Biquad band = Biquad::Band(lowHz, 2.0);
    for (std::size_t i = from; i < to; ++i) {
        // Measured against the clipped length, so a swoosh cut short by the buffer's end still
        // sweeps back and fades out. The subtraction is only reached when to is greater than from.
        const double u = static_cast<double>(i - from) / static_cast<double>(to - from);
        const double shape = std::sin(Pi * u);
        // New coefficients cost a sine and a cosine, so the band moves every 32 samples, about 1.5
        // ms. The squared shape makes it go up and come back: from 300 to 2200 Hz it stands at
        // 1250 a quarter of the way, 2200 halfway and 1250 again at three quarters.
        if ((i - from) % 32 == 0)
            band.Tune(lowHz + (highHz - lowHz) * shape * shape, 2.0, 0);
        // The cube keeps the ends quieter than the sweep itself would, gathering the loudness
        // around the middle, where the band is highest.
        out[i] += level * std::pow(shape, 3.0) * band.Run(noise.Next());
    }
}

// A tone gliding in a straight line from one frequency to the other under half a sine, so it
// starts at zero and fades to almost zero without a separate fade.
void AddChirp(Buffer& out, double at, double seconds, double fromHz, double toHz, double level) {
    const std::size_t from = Samples(at);
    const std::size_t to = std::min(out.size(), from + Samples(seconds));
    double phase = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double u = static_cast<double>(i - from) / static_cast<double>(to - from);
        out[i] += level * std::sin(Pi * u) * std::sin(phase);
        // The phase is summed step by step from the current frequency. Computing it as frequency
        // times time would bend the glide and overshoot toHz.
        phase += 2.0 * Pi * (fromHz + (toHz - fromHz) * u) / Rate;
    }
}

// A soft note: a few harmonics under an attack and release.
void AddNote(Buffer& out, double at, double seconds, double hz, double level, double attack, double release,
             double brightness) {
    const std::size_t from = Samples(at);
    // The release comes on top of the given seconds, so a note occupies seconds + release. Callers
    // allow for that when they size the buffer or overlap notes.
    const std::size_t to = std::min(out.size(), from + Samples(seconds + release));
    for (std::size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / Rate;
        double env = t < attack ? t / attack : 1.0;
        // The time constant is a quarter of the release, so the note has fallen to e^-4, about
        // 0.018, when it is cut off.
        if (t > seconds)
            env *= std::exp(-(t - seconds) / (release / 4.0));
        double v = 0.0;
        // Harmonic h has the strength brightness^(h-1) / h. At 0.25 the four are 1, 0.125, 0.021
        // and 0.004, nearly a pure tone; at 0.6 the second is already 0.3.
        for (int h = 1; h <= 4; ++h)
            v += std::pow(brightness, h - 1) / h * std::sin(2.0 * Pi * hz * h * t);
        out[i] += level * env * v;
    }
}

// Slow gusts: a sum of sines with whole cycles over the loop, from 0.3 to 1.
double Gust(double t, double loop, int seed) {
    // The seed picks 2, 3 or 4 cycles for the first sine and 5 or 6 for the second. Whole numbers
    // bring both back to their start at the loop's end; seed 1 gives 3 and 6. The weights 0.22 and
    // 0.13 add up to 0.35, so the sum stays within 0.65 plus or minus 0.35.
    const double a = std::sin(2.0 * Pi * t * (2 + seed % 3) / loop), b = std::sin(2.0 * Pi * t * (5 + seed % 2) / loop + 1.3);
    return 0.65 + 0.22 * a + 0.13 * b;
}

// Applause: many short claps, their number a curve over the time.
void AddClaps(Buffer& out, Noise& noise, double at, double seconds, double density, double level) {
    // Density is claps per second: 140 over 2.5 seconds makes 350. Each is a separate 30 ms burst
    // through a band of its own, so the cost grows with the count.
    const int claps = static_cast<int>(seconds * density);
    for (int i = 0; i < claps; ++i) {
        const double u = noise.Uniform(0.0, 1.0);
        const double when = at + seconds * (1.0 - (1.0 - u) * (1.0 - u)); // more early on
        const double fade = 1.0 - (when - at) / seconds;
        AddNoise(out, noise, when, 0.03, Biquad::Band(noise.Uniform(900.0, 2600.0), 1.2),
                 level * (0.4 + 0.6 * fade) * noise.Uniform(0.5, 1.0), 0.001, 0.006);
    }
}

// Voices of a crowd: filtered noise shaped like open vowels.
void AddRoar(Buffer& out, Noise& noise, double at, double seconds, double level, double rise, double fall) {
    const std::size_t from = Samples(at), to = std::min(out.size(), from + Samples(seconds));
    Biquad f1 = Biquad::Band(700.0, 1.5), f2 = Biquad::Band(1200.0, 1.8), low = Biquad::Low(2500.0);
    for (std::size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / Rate;
        // Rises in a line over the first rise seconds and falls in a line over the last fall
        // seconds. With 1.5 seconds, a rise of 0.15 and a fall of 0.9 it is at full level from
        // 0.15 to 0.6. Both must be above zero.
        const double env = std::min(1.0, t / rise) * std::min(1.0, (seconds - t) / fall);
        // One noise sample feeds both bands, so they move together as one voice; separate draws
        // would sound like two sources.
        const double n = low.Run(noise.Next());
        out[i] += level * env * (f1.Run(n) + 0.6 * f2.Run(n));
    }
}

// A loop without a seam: the tail past the loop's length is folded over its start.
Buffer FoldLoop(Buffer made, double loopSeconds, double foldSeconds) {
    const std::size_t loop = Samples(loopSeconds), fold = Samples(foldSeconds);
    // The maker has to fill loopSeconds + foldSeconds. A shorter buffer is padded with silence,
    // and the start would then fade in from nothing.
    made.resize(loop + fold, 0.0);
    for (std::size_t i = 0; i < fold; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(fold);
        // Sample 0 becomes the one that followed the loop's last sample, so playback runs on
        // across the jump. The weight then moves in a line from the tail to the start's own
        // samples. For 8 seconds with a fold of 1, index 0 takes sample 176400, right after the
        // last kept one, 176399.
        made[i] = made[i] * u + made[loop + i] * (1.0 - u);
    }
    made.resize(loop);
    return made;
}

// Fades the first and last milliseconds so a sound starts and ends without a click.
void Edges(Buffer& b, double ms = 3.0) {
    // The default 3 ms is 66 samples. The limit of half the buffer keeps the two fades from
    // overlapping in a very short sound, and an empty buffer gives no steps at all.
    const std::size_t n = std::min(b.size() / 2, Samples(ms / 1000.0));
    for (std::size_t i = 0; i < n; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(n);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

using Maker = std::function<Buffer(Noise&)>;

// A very short high-passed click for the contact, over three partials whose ratios 1, 1.53 and
// 2.71 are not harmonic, so it sounds like a struck object and not a note. The higher ones die
// sooner. The body should stay low enough for 2.71 times it to be under 11025 Hz, half the rate;
// 3300 gives 8943.
Buffer Strike(Noise& n, double crack, double body, double ring, double seconds, double noiseLevel) {
    Buffer b(Samples(seconds), 0.0);
    AddNoise(b, n, 0.0, 0.02, Biquad::High(crack), noiseLevel, 0.0005, 0.004);
    AddRing(b, 0.0, body, ring, 1.0);
    AddRing(b, 0.0, body * 1.53, ring * 0.6, 0.6);
    AddRing(b, 0.0, body * 2.71, ring * 0.35, 0.35);
    return b;
}

// One low thud with low-passed noise over it. The noise is generated for the whole length, and
// noiseDecay decides how soon it is gone.
Buffer Landing(Noise& n, double thudHz, double thudDecay, double noiseHz, double noiseDecay, double seconds) {
    Buffer b(Samples(seconds), 0.0);
    AddRing(b, 0.0, thudHz, thudDecay, 1.0, 0.002);
    AddNoise(b, n, 0.0, seconds, Biquad::Low(noiseHz), 1.2, 0.002, noiseDecay);
    return b;
}

Buffer Ambient(Noise& n, double seconds, bool evening, bool windOnly, double windHz, double gustSeed, bool crowd) {
    const double fold = 1.0;
    // One second more than the loop is made, which FoldLoop blends into the first second and
    // drops.
    Buffer b(Samples(seconds + fold), 0.0);
    Biquad low = Biquad::Low(windHz), low2 = Biquad::Low(windHz * 0.5);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        // Wrapping the time gives the extra second the same gusts as the first one, so the two
        // parts being blended rise and fall together.
        const double gust = Gust(std::fmod(t, seconds), seconds, static_cast<int>(gustSeed));
        if (crowd)
            b[i] += 0.5 * gust * low.Run(n.Next()) + 0.3 * low2.Run(n.Next());
        else
            b[i] += (windOnly ? 1.0 : 0.12) * gust * low.Run(n.Next());
    }
    // Eighteen quiet claps between 2 and about 5 seconds, clear of both the blended first second
    // and the tail.
    if (crowd)
        AddClaps(b, n, 2.0, 3.0, 6.0, 0.08);
    if (!windOnly && !crowd) {
        // Songs of a few birds: runs of short rising and falling chirps.
        const int songs = evening ? 5 : 10;
        for (int s = 0; s < songs; ++s) {
            // The last 1.2 seconds are kept free of starts. A song has at most five notes of under
            // 0.12 seconds with four gaps of under 0.09, less than 0.96 in all, so it ends before
            // the loop does.
            double at = n.Uniform(0.0, seconds - 1.2);
            const double base = evening ? n.Uniform(1800.0, 2800.0) : n.Uniform(2600.0, 4200.0);
            const int notes = static_cast<int>(n.Uniform(2.0, 6.0));
            const double level = n.Uniform(0.15, 0.35);
            for (int k = 0; k < notes; ++k) {
                const double len = n.Uniform(0.05, 0.12);
                AddChirp(b, at, len, base * n.Uniform(0.9, 1.1), base * n.Uniform(1.1, 1.5), level);
                at += len + n.Uniform(0.03, 0.09);
            }
        }
        if (evening)
            for (double at = 0.1; at < seconds; at += 0.45) // crickets
                for (int k = 0; k < 3; ++k)
                    AddRing(b, at + k * 0.03, 4700.0, 0.006, 0.05);
    }
    return FoldLoop(b, seconds, fold);
}

// The menu's calm piece: four soft chords under a slow pentatonic line, 16 seconds, looping.
Buffer MenuMusic(Noise& n) {
    // At 72 beats a minute a beat is 0.833 seconds, a bar 3.33 and the four bars 13.33, inside the
    // 12 to 15 seconds of the entry's spec.
    const double beat = 60.0 / 72.0, bar = 4.0 * beat, loop = 4.0 * bar;
    // Two seconds of tail catch what rings past the last bar: its chord ends about 1 second after
    // the loop's end, a line note on the last beat about 1.6 seconds after.
    Buffer b(Samples(loop + 2.0), 0.0);
    const double chords[4][4] = {{261.63, 329.63, 392.00, 493.88},
                                 {220.00, 261.63, 329.63, 392.00},
                                 {174.61, 220.00, 261.63, 329.63},
                                 {196.00, 246.94, 293.66, 392.00}};
    for (int c = 0; c < 4; ++c) {
        // Each tone is detuned by up to 0.1 percent either way. Held for the bar less 0.2 seconds
        // with a release of 1.2, it sounds 1 second into the next bar, so the chords melt into
        // each other.
        for (double hz : chords[c])
            AddNote(b, c * bar, bar - 0.2, hz * (1.0 + n.Uniform(-0.001, 0.001)), 0.08, 0.6, 1.2, 0.25);
        // The bass is the chord's first tone an octave down, with a faster attack so that it marks
        // the bar.
        AddNote(b, c * bar, bar - 0.1, chords[c][0] / 2.0, 0.12, 0.2, 0.8, 0.35);
    }
    const double scale[] = {523.25, 587.33, 659.26, 783.99, 880.00, 1046.50};
    for (int step = 0; step < 16; ++step) {
        // The last beat of each bar is left out about half the time. The draw is only taken on
        // those beats.
        if (step % 4 == 3 && n.Uniform(0.0, 1.0) < 0.5)
            continue;
        // The cast drops the fraction, so 5.99 yields indexes 0 to 5, the six notes of the scale.
        const double hz = scale[static_cast<int>(n.Uniform(0.0, 5.99))];
        const double at = step * beat;
        AddRing(b, at, hz, 0.35, 0.16, 0.004);
        AddRing(b, at, hz * 2.0, 0.12, 0.04, 0.004);
    }
    return FoldLoop(b, loop, 2.0);
}

Buffer Fanfare(Noise&, const std::vector<double>& notes, double step, double hold) {
    // Room for all the steps, the held last note and its release of 0.4, with some silence after.
    // Four notes at 0.18 with a hold of 1.1 make 2.42 seconds.
    Buffer b(Samples(step * static_cast<double>(notes.size()) + hold + 0.6), 0.0);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        const double len = last ? hold : step * 0.9;
        AddNote(b, static_cast<double>(i) * step, len, notes[i], 0.3, 0.02, 0.4, 0.6);
        // The last note becomes a major chord: its third at 1.25 times and its fifth at 1.5 times
        // the frequency, softer and with a slower attack.
        if (last)
            for (double hz : {notes[i] * 1.25, notes[i] * 1.5})
                AddNote(b, static_cast<double>(i) * step, len, hz, 0.18, 0.05, 0.4, 0.5);
    }
    return b;
}

// Ties what is promised about a sound to the function that makes it.
struct Entry {
    SoundSpec Spec;
    Maker Make;
};

// Built on the first call and kept. The file name is both the key for MakeSound and the seed of
// the noise, so renaming a sound that draws noise also changes its samples. Each maker sets its
// own length, and MakeSound does not compare it with the two limits in the spec, so a change to
// one calls for a look at the other.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        // The interface.
        {{"ui/highlight.wav", 0.03f, 0.12f, 0.35f, false}, [](Noise&) { Buffer b(Samples(0.08), 0.0); AddRing(b, 0.0, 1760.0, 0.015, 1.0, 0.002); return b; }},
        {{"ui/press.wav", 0.05f, 0.15f, 0.5f, false}, [](Noise& n) { Buffer b(Samples(0.1), 0.0); AddNoise(b, n, 0.0, 0.01, Biquad::High(3000.0), 0.6, 0.0005, 0.002); AddRing(b, 0.0, 1200.0, 0.018, 1.0); AddRing(b, 0.0, 2400.0, 0.01, 0.4); return b; }},
        {{"ui/list_click.wav", 0.03f, 0.1f, 0.4f, false}, [](Noise&) { Buffer b(Samples(0.06), 0.0); AddRing(b, 0.0, 900.0, 0.012, 1.0, 0.0008); return b; }},
        {{"ui/page_slide.wav", 0.2f, 0.4f, 0.4f, false}, [](Noise& n) { Buffer b(Samples(0.3), 0.0); AddSwoosh(b, n, 0.0, 0.3, 500.0, 3000.0, 1.0); return b; }},
        {{"ui/message_box.wav", 0.3f, 0.6f, 0.45f, false}, [](Noise&) { Buffer b(Samples(0.5), 0.0); AddRing(b, 0.0, 659.26, 0.12, 1.0, 0.004); AddRing(b, 0.12, 987.77, 0.15, 0.9, 0.004); return b; }},
        // The swing, by club.
        {{"swing/driver.wav", 0.3f, 0.5f, 0.45f, false}, [](Noise& n) { Buffer b(Samples(0.45), 0.0); AddSwoosh(b, n, 0.0, 0.45, 300.0, 2200.0, 1.0); return b; }},
        {{"swing/wood.wav", 0.3f, 0.5f, 0.42f, false}, [](Noise& n) { Buffer b(Samples(0.42), 0.0); AddSwoosh(b, n, 0.0, 0.42, 350.0, 2400.0, 1.0); return b; }},
        {{"swing/iron.wav", 0.25f, 0.45f, 0.4f, false}, [](Noise& n) { Buffer b(Samples(0.38), 0.0); AddSwoosh(b, n, 0.0, 0.38, 400.0, 2800.0, 1.0); return b; }},
        {{"swing/wedge.wav", 0.2f, 0.4f, 0.35f, false}, [](Noise& n) { Buffer b(Samples(0.32), 0.0); AddSwoosh(b, n, 0.0, 0.32, 450.0, 3000.0, 1.0); return b; }},
        // The strike, by club.
        {{"strike/driver.wav", 0.15f, 0.4f, 0.9f, false}, [](Noise& n) { return Strike(n, 2500.0, 1850.0, 0.012, 0.3, 1.4); }},
        {{"strike/wood.wav", 0.15f, 0.4f, 0.85f, false}, [](Noise& n) { return Strike(n, 2800.0, 2100.0, 0.01, 0.28, 1.2); }},
        {{"strike/iron.wav", 0.15f, 0.4f, 0.85f, false}, [](Noise& n) { return Strike(n, 3500.0, 3300.0, 0.02, 0.3, 0.9); }},
        {{"strike/wedge.wav", 0.1f, 0.3f, 0.75f, false}, [](Noise& n) { return Strike(n, 3000.0, 2900.0, 0.012, 0.2, 0.8); }},
        {{"strike/putter.wav", 0.05f, 0.2f, 0.6f, false}, [](Noise& n) { return Strike(n, 4000.0, 1050.0, 0.01, 0.12, 0.3); }},
        {{"strike/mishit.wav", 0.1f, 0.3f, 0.8f, false}, [](Noise& n) { Buffer b = Landing(n, 380.0, 0.03, 900.0, 0.03, 0.22); AddRing(b, 0.0, 1400.0, 0.01, 0.3); return b; }},
        // The ball landing, by surface.
        {{"land/fairway.wav", 0.1f, 0.35f, 0.6f, false}, [](Noise& n) { return Landing(n, 140.0, 0.03, 600.0, 0.04, 0.25); }},
        {{"land/rough.wav", 0.15f, 0.4f, 0.5f, false}, [](Noise& n) { Buffer b = Landing(n, 120.0, 0.025, 1500.0, 0.08, 0.35); return b; }},
        {{"land/green.wav", 0.1f, 0.3f, 0.5f, false}, [](Noise& n) { return Landing(n, 180.0, 0.02, 450.0, 0.025, 0.2); }},
        {{"land/sand.wav", 0.2f, 0.5f, 0.55f, false}, [](Noise& n) { Buffer b(Samples(0.4), 0.0); AddNoise(b, n, 0.0, 0.4, Biquad::Band(2500.0, 0.8), 1.0, 0.004, 0.09); AddRing(b, 0.0, 110.0, 0.02, 0.4); return b; }},
        {{"land/water.wav", 0.4f, 1.0f, 0.7f, false}, [](Noise& n) { Buffer b(Samples(0.8), 0.0); AddNoise(b, n, 0.0, 0.8, Biquad::High(700.0), 1.0, 0.003, 0.16); AddRing(b, 0.0, 90.0, 0.05, 0.5, 0.005); for (int k = 0; k < 8; ++k) AddChirp(b, 0.15 + 0.06 * k + n.Uniform(0.0, 0.03), 0.04, n.Uniform(500.0, 900.0), n.Uniform(1000.0, 1600.0), 0.15); return b; }},
        {{"land/tree.wav", 0.3f, 0.8f, 0.6f, false}, [](Noise& n) { Buffer b(Samples(0.6), 0.0); AddRing(b, 0.0, 420.0, 0.03, 1.0); AddRing(b, 0.0, 610.0, 0.02, 0.6); AddNoise(b, n, 0.02, 0.55, Biquad::Band(3500.0, 0.7), 0.7, 0.05, 0.15); return b; }},
        {{"land/path.wav", 0.3f, 0.8f, 0.6f, false}, [](Noise& n) { Buffer b(Samples(0.6), 0.0); double at = 0.0, level = 1.0; for (int k = 0; k < 4; ++k) { AddRing(b, at, 2300.0, 0.006, level); AddNoise(b, n, at, 0.01, Biquad::High(4000.0), level * 0.5, 0.0005, 0.002); at += 0.16 * std::pow(0.7, k); level *= 0.55; } return b; }},
        // The ball into the cup: a rattle and the drop.
        {{"fx/cup.wav", 0.3f, 0.7f, 0.7f, false}, [](Noise&) { Buffer b(Samples(0.5), 0.0); double at = 0.0; for (int k = 0; k < 4; ++k) { AddRing(b, at, 2600.0 - 150.0 * k, 0.008, 0.6 - 0.1 * k); at += 0.07 - 0.012 * k; } AddRing(b, at + 0.03, 320.0, 0.04, 1.0, 0.002); return b; }},
        // The crowd.
        {{"crowd/applause.wav", 1.5f, 3.5f, 0.6f, false}, [](Noise& n) { Buffer b(Samples(2.6), 0.0); AddClaps(b, n, 0.0, 2.5, 140.0, 0.5); Edges(b, 40.0); return b; }},
        {{"crowd/cheer.wav", 2.0f, 4.0f, 0.75f, false}, [](Noise& n) { Buffer b(Samples(3.2), 0.0); AddRoar(b, n, 0.0, 3.1, 1.4, 0.25, 1.4); AddClaps(b, n, 0.1, 3.0, 220.0, 0.5); return b; }},
        {{"crowd/groan.wav", 1.0f, 2.5f, 0.55f, false}, [](Noise& n) { Buffer b(Samples(1.6), 0.0); AddRoar(b, n, 0.0, 1.5, 1.0, 0.15, 0.9); for (int k = 0; k < 8; ++k) { const double hz = n.Uniform(130.0, 220.0); AddChirp(b, n.Uniform(0.0, 0.1), 1.4, hz, hz * 0.75, 0.12); } return b; }},
        {{"crowd/murmur.wav", 1.0f, 2.5f, 0.4f, false}, [](Noise& n) { Buffer b(Samples(2.0), 0.0); AddRoar(b, n, 0.0, 2.0, 1.0, 0.5, 0.8); return b; }},
        // Ambient beds, looping.
        {{"ambient/birds_day.wav", 7.5f, 8.5f, 0.35f, true}, [](Noise& n) { return Ambient(n, 8.0, false, false, 500.0, 1, false); }},
        {{"ambient/birds_evening.wav", 7.5f, 8.5f, 0.3f, true}, [](Noise& n) { return Ambient(n, 8.0, true, false, 400.0, 2, false); }},
        {{"ambient/wind_light.wav", 7.5f, 8.5f, 0.3f, true}, [](Noise& n) { return Ambient(n, 8.0, false, true, 350.0, 3, false); }},
        {{"ambient/wind_strong.wav", 7.5f, 8.5f, 0.45f, true}, [](Noise& n) { return Ambient(n, 8.0, false, true, 900.0, 4, false); }},
        {{"ambient/crowd_distant.wav", 7.5f, 8.5f, 0.25f, true}, [](Noise& n) { return Ambient(n, 8.0, false, false, 600.0, 5, true); }},
        // The hole clock's warning and the stings.
        {{"fx/clock_warning.wav", 0.3f, 0.6f, 0.5f, false}, [](Noise&) { Buffer b(Samples(0.4), 0.0); AddNote(b, 0.0, 0.1, 1000.0, 1.0, 0.005, 0.03, 0.2); AddNote(b, 0.2, 0.1, 1000.0, 1.0, 0.005, 0.03, 0.2); return b; }},
        {{"stings/trophy.wav", 1.5f, 3.0f, 0.7f, false}, [](Noise& n) { return Fanfare(n, {392.00, 523.25, 659.26, 783.99}, 0.18, 1.1); }},
        {{"stings/newspaper.wav", 1.0f, 2.5f, 0.6f, false}, [](Noise& n) { Buffer b = Fanfare(n, {523.25, 392.00, 523.25}, 0.14, 0.8); for (int k = 0; k < 6; ++k) AddNoise(b, n, 0.05 + 0.09 * k, 0.02, Biquad::High(2500.0), 0.6, 0.0005, 0.004); return b; }},
        // The front end's music.
        {{"music/menu.wav", 12.0f, 15.0f, 0.5f, true}, [](Noise& n) { return MenuMusic(n); }},
    };
    return entries;
}

std::vector<std::int16_t> Normalised(Buffer b, double peak, bool loop) {
    // Looping sounds skip the fade, which would put a dip at the seam FoldLoop has closed. It
    // comes before the peak is measured, because it can lower a peak near the edge.
    if (!loop)
        Edges(b);
    double most = 0.0;
    for (double v : b)
        most = std::max(most, std::abs(v));
    // Makers may add up to any level, as only this gain sets the loudness: a highest value of 2.0
    // with a peak of 0.9 gives about 14745, and the loudest sample becomes 29490. A silent buffer
    // gets a gain of 0 in place of a division by zero.
    const double gain = most > 0.0 ? peak * 32767.0 / most : 0.0;
    std::vector<std::int16_t> out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(b[i] * gain, -32767.0, 32767.0)));
    return out;
}

} // namespace

const std::vector<SoundSpec>& SoundSpecs() {
    // Copied once from the entries, in the same order, so callers see the specs without the
    // makers.
    static const std::vector<SoundSpec> specs = [] {
        std::vector<SoundSpec> all;
        for (const Entry& e : Entries())
            all.push_back(e.Spec);
        return all;
    }();
    return specs;
}

std::vector<std::int16_t> MakeSound(const std::string& file) {
    for (const Entry& e : Entries()) {
        if (file == e.Spec.File) {
            // A new generator for each call makes the result independent of which sounds were made
            // before.
            Noise noise(file);
            return Normalised(e.Make(noise), e.Spec.Peak, e.Spec.Loop);
        }
    }
    return {};
}

bool ReadSpeechTable(const std::string& speechTable, const std::string& textsTable, std::vector<SpeechLine>& lines,
                     std::string* error) {
    // Cleared before the files are opened, so old lines do not survive a failure. After a missing
    // text the lines read up to then remain, so the contents only count when the result is true.
    lines.clear();
    std::map<std::string, std::string> texts;
    std::ifstream textsFile(textsTable);
    std::ifstream speech(speechTable);
    if (!textsFile || !speech) {
        if (error)
            *error = "cannot read " + (!textsFile ? textsTable : speechTable);
        return false;
    }
    std::string line;
    while (std::getline(textsFile, line)) {
        const std::size_t tab = line.find('\t');
        // Requiring the tab past the first position rules out empty ids and also makes line[0]
        // valid. Only the first tab splits, and a repeated id keeps its last text.
        if (tab != std::string::npos && tab > 0 && line[0] != '#')
            texts[line.substr(0, tab)] = line.substr(tab + 1);
    }
    while (std::getline(speech, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // Columns are file, voice and text, split at the first two tabs, so the text may hold
        // further tabs. The check on a avoids searching from a + 1 when there is no first tab, as
        // that would wrap round to 0. Lines with fewer than two tabs are skipped without an error.
        const std::size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos)
            continue;
        SpeechLine spoken{line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)};
        // A text of "#intro" is looked up as "intro". The first id not found ends the reading, and
        // the error names it with its "#".
        if (!spoken.Text.empty() && spoken.Text[0] == '#') {
            const auto found = texts.find(spoken.Text.substr(1));
            if (found == texts.end()) {
                if (error)
                    *error = "no text " + spoken.Text;
                return false;
            }
            spoken.Text = found->second;
        }
        lines.push_back(spoken);
    }
    return true;
}

// Any speaker other than "analyst" gets the second voice, a misspelt name included.
const char* EspeakVoice(const std::string& speaker) { return speaker == "analyst" ? "en-gb+m7" : "en-us+m3"; }

std::vector<std::vector<std::int16_t>> SplitOnSilence(const std::vector<std::int16_t>& samples, std::size_t minSilence) {
    std::vector<std::vector<std::int16_t>> parts;
    constexpr int Quiet = 64;
    std::size_t i = 0;
    while (i < samples.size()) {
        // Skips the quiet before the next words. Widening to int lets the magnitude of -32768 be
        // taken without overflow.
        while (i < samples.size() && std::abs(static_cast<int>(samples[i])) < Quiet)
            ++i;
        // Only quiet was left, so silence at the end, or a wholly silent recording, adds no part.
        if (i >= samples.size())
            break;
        const std::size_t start = i;
        std::size_t quiet = 0, end = i;
        // Runs until minSilence quiet samples come in a row. Shorter pauses, and the moments where
        // a wave crosses zero, reset the count and stay inside the part. A recording that ends
        // before such a silence still yields its last part.
        while (i < samples.size() && quiet < minSilence) {
            if (std::abs(static_cast<int>(samples[i])) < Quiet) {
                ++quiet;
            } else {
                quiet = 0;
                // One past the last loud sample, so the silence that ended the part is not counted
                // in it.
                end = i + 1;
            }
            ++i;
        }
        // A little lead-in and tail of the silence around the words.
        const std::size_t from = start > 400 ? start - 400 : 0, to = std::min(samples.size(), end + 1500);
        // With loud samples from 1000 to 4999 in a long recording, start is 1000 and end 5000, and
        // the part covers 600 up to 6500. Neighbours share samples when the gap between them is
        // under 1900, the lead-in and tail together.
        parts.emplace_back(samples.begin() + static_cast<std::ptrdiff_t>(from), samples.begin() + static_cast<std::ptrdiff_t>(to));
    }
    return parts;
}

} // namespace soundgen
