#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace sound_synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Hz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// A mono mix. A looping piece wraps: what rings past its end sounds again from its start, so the
// loop has no seam.
struct Mix {
    std::vector<double> samples;
    bool wraps = false;

    Mix(double seconds, bool wrap)
        : samples(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0), wraps(wrap) {}

    void Add(std::size_t i, double v) {
        if (wraps) {
            samples[i % samples.size()] += v;
        } else if (i < samples.size()) {
            samples[i] += v;
        }
    }
    std::size_t At(double seconds) const {
        return static_cast<std::size_t>(std::lround(seconds * kRate));
    }
};

// A soft onset: half a raised cosine over `attack` seconds, so no note starts with a click.
double Onset(double t, double attack) {
    return t >= attack ? 1.0 : 0.5 - 0.5 * std::cos(kPi * t / attack);
}

struct Partial {
    double ratio;  // of the fundamental
    double gain;
    double decay;  // seconds for the partial to fall to 1/e
};

// A struck tone: each partial a decaying sine. Marimba, bell and the short sounds are all this.
void Strike(Mix& mix, double start, double freq, double velocity,
            std::initializer_list<Partial> partials, double attack, double decayScale = 1.0) {
    double longest = 0.0;
    for (const Partial& p : partials) {
        longest = std::max(longest, p.decay * decayScale);
    }
    const std::size_t first = mix.At(start);
    const auto count = static_cast<std::size_t>(longest * 7.0 * kRate);
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kRate;
        double v = 0.0;
        for (const Partial& p : partials) {
            const double f = freq * p.ratio;
            if (f >= kRate * 0.45) {
                continue;  // would fold back as a false tone
            }
            v += p.gain * std::exp(-t / (p.decay * decayScale)) * std::sin(2.0 * kPi * f * t);
        }
        mix.Add(first + n, velocity * Onset(t, attack) * v);
    }
}

void Marimba(Mix& mix, double start, int note, double velocity, double decayScale = 1.0) {
    // The bar's overtones sit near 4 and 10 times the fundamental and die away fast.
    Strike(mix, start, Hz(note), velocity,
           {{1.0, 1.0, 0.55}, {3.93, 0.30, 0.12}, {9.87, 0.06, 0.04}}, 0.004, decayScale);
}

void Bell(Mix& mix, double start, int note, double velocity, double decayScale = 1.0) {
    Strike(mix, start, Hz(note), velocity,
           {{1.0, 1.0, 1.4},
            {2.0, 0.35, 0.9},
            {2.76, 0.18, 0.6},
            {5.4, 0.07, 0.25},
            {8.93, 0.03, 0.12}},
           0.006, decayScale);
}

// A held, breathing chord tone: two slightly detuned sines with a soft octave, slow in and out.
void Pad(Mix& mix, double start, double length, int note, double velocity) {
    const double freq = Hz(note);
    const double attack = 1.2;
    const double release = 1.6;
    const std::size_t first = mix.At(start);
    const auto count = static_cast<std::size_t>((length + release) * kRate);
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kRate;
        double env = Onset(t, attack);
        if (t > length) {
            env *= std::exp(-(t - length) / (release / 4.0));
        }
        const double v = std::sin(2.0 * kPi * freq * 0.9985 * t) +
                         std::sin(2.0 * kPi * freq * 1.0015 * t) +
                         0.25 * std::sin(2.0 * kPi * freq * 2.0 * t);
        mix.Add(first + n, velocity * env * v * 0.5);
    }
}

// A round, low tone for the bass line.
void Bass(Mix& mix, double start, int note, double velocity) {
    Strike(mix, start, Hz(note), velocity, {{1.0, 1.0, 0.9}, {2.0, 0.15, 0.3}}, 0.02);
}

// Scales the mix so its loudest sample is `peak`, fades out the last `fadeSeconds` of a piece
// that does not loop (what still rings there), and rounds to 16 bits.
engine::WavData Finish(const Mix& mix, double peak, double fadeSeconds = 0.012) {
    double loudest = 0.0;
    for (double v : mix.samples) {
        loudest = std::max(loudest, std::fabs(v));
    }
    const double gain = loudest > 0.0 ? peak / loudest : 0.0;
    engine::WavData wav;
    wav.channels = 1;
    wav.frequency = kRate;
    wav.samples.resize(mix.samples.size());
    const std::size_t fade = mix.wraps ? 0 : static_cast<std::size_t>(fadeSeconds * kRate);
    for (std::size_t i = 0; i < mix.samples.size(); ++i) {
        double v = mix.samples[i] * gain;
        const std::size_t left = mix.samples.size() - i;
        if (left <= fade) {
            const double x = static_cast<double>(left - 1) / static_cast<double>(fade);
            v *= x * x;
        }
        wav.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return wav;
}

// ---- the pieces ----

engine::WavData Click() {
    Mix mix(0.12, false);
    // A small wooden tap: a high marimba note, damped at once.
    Marimba(mix, 0.0, 88, 1.0, 0.08);
    Marimba(mix, 0.0, 76, 0.4, 0.1);
    return Finish(mix, 0.8);
}

engine::WavData Go() {
    Mix mix(0.4, false);
    Marimba(mix, 0.0, 79, 0.8, 0.3);
    Marimba(mix, 0.07, 84, 1.0, 0.35);
    return Finish(mix, 0.8, 0.12);
}

engine::WavData FinishGood() {
    Mix mix(1.0, false);
    const int notes[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i) {
        Bell(mix, 0.08 * i, notes[i], 0.8 + 0.1 * i, 0.45);
    }
    return Finish(mix, 0.8, 0.35);
}

engine::WavData FinishBad() {
    Mix mix(0.55, false);
    // Two soft low notes falling a major third: a gentle "not here".
    Marimba(mix, 0.0, 64, 0.9, 0.5);
    Marimba(mix, 0.13, 60, 1.0, 0.6);
    return Finish(mix, 0.75, 0.15);
}

engine::WavData Blocked() {
    Mix mix(0.3, false);
    // Two soft, low, damped knocks on one note: "can't go there", quieter than the rest.
    Marimba(mix, 0.0, 52, 0.9, 0.14);
    Marimba(mix, 0.09, 52, 0.7, 0.16);
    return Finish(mix, 0.55, 0.08);
}

// Four chords of two bars each, eight bars of four beats, played as a loop.
engine::WavData MainTheme() {
    constexpr double beat = 0.6875;  // about 87 beats a minute; 32 beats make 22 s
    Mix mix(32 * beat, true);

    struct Chord {
        int bass;
        int pad[4];
        int arpeggio[4];
    };
    const Chord chords[] = {
        {48, {60, 64, 67, 71}, {72, 76, 79, 74}},  // C major seventh
        {45, {57, 60, 64, 67}, {69, 72, 76, 79}},  // A minor seventh
        {41, {53, 57, 60, 64}, {65, 69, 72, 76}},  // F major seventh
        {43, {55, 59, 62, 64}, {67, 71, 74, 76}},  // G with a sixth
    };
    const int firstBar[8] = {0, 1, 2, 1, 3, 2, 1, 2};
    const int secondBar[8] = {0, 2, 1, 3, 2, 1, 0, 1};

    for (int c = 0; c < 4; ++c) {
        const Chord& chord = chords[c];
        const double start = c * 8 * beat;
        for (int note : chord.pad) {
            Pad(mix, start, 8 * beat - 0.4, note, 0.11);
        }
        for (int bar = 0; bar < 2; ++bar) {
            const double barStart = start + bar * 4 * beat;
            Bass(mix, barStart, chord.bass, 0.45);
            Bass(mix, barStart + 2.5 * beat, chord.bass + 7, 0.25);
            const int* pattern = bar == 0 ? firstBar : secondBar;
            for (int e = 0; e < 8; ++e) {
                const double accent = e % 2 == 0 ? 0.34 : 0.24;
                Marimba(mix, barStart + e * beat / 2, chord.arpeggio[pattern[e]], accent);
            }
        }
    }

    struct Note {
        double beat;
        int note;
    };
    const Note melody[] = {
        {0, 79},  {3, 76},  {4, 74},  {6, 72},  {8, 76},  {11, 72}, {12, 74}, {14, 69},
        {16, 72}, {19, 69}, {20, 72}, {22, 76}, {24, 74}, {27, 71}, {28, 74}, {30, 71},
    };
    for (const Note& n : melody) {
        Bell(mix, n.beat * beat, n.note + 12, 0.22, 1.2);
    }
    return Finish(mix, 0.6);
}

engine::WavData Win() {
    Mix mix(2.4, false);
    const int rising[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Marimba(mix, 0.12 * i, rising[i], 0.7 + 0.08 * i);
    }
    for (int note : {84, 88, 91}) {
        Bell(mix, 0.52, note, 0.5, 0.9);
    }
    for (int note : {60, 64, 67}) {
        Pad(mix, 0.45, 1.0, note, 0.12);
    }
    return Finish(mix, 0.7, 0.6);
}

engine::WavData Fail() {
    Mix mix(2.6, false);
    const int falling[] = {76, 74, 72, 69};
    for (int i = 0; i < 4; ++i) {
        Marimba(mix, 0.2 * i, falling[i], 0.75 - 0.05 * i, 1.1);
    }
    // Comes to rest on a soft A minor chord rather than a harsh sting.
    for (int note : {69, 72, 76}) {
        Bell(mix, 0.85, note, 0.45, 0.9);
    }
    for (int note : {57, 60, 64}) {
        Pad(mix, 0.8, 1.0, note, 0.1);
    }
    return Finish(mix, 0.65, 0.7);
}

}  // namespace

std::vector<Sound> RenderAll() {
    std::vector<Sound> sounds;
    sounds.push_back({"click.wav", Click()});
    sounds.push_back({"go.wav", Go()});
    sounds.push_back({"finish_good.wav", FinishGood()});
    sounds.push_back({"finish_bad.wav", FinishBad()});
    sounds.push_back({"blocked.wav", Blocked()});
    sounds.push_back({"main_theme.wav", MainTheme()});
    sounds.push_back({"win.wav", Win()});
    sounds.push_back({"fail.wav", Fail()});
    return sounds;
}

}  // namespace sound_synth
