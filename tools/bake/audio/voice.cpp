/*
 * Synthesises notes by adding up layers. Voice::Render draws a seed for each layer, and AddLayer
 * then works sample by sample: the oscillator gives a raw wave, the filters shape it in turn, and
 * gain and envelope scale it before it joins the shared buffer. The oscillator's phase and the
 * filters' memory carry over between samples, so these must be made in order of time.
 */
#include "bake/audio/voice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

namespace sb::bake {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSilence = 0.001;
constexpr double kHighestHertz = 14000;
constexpr int kMaxHarmonics = 40;

// Falls from 1 at time 0 to kSilence, which is 60 dB down, at `seconds`. Halfway there it is about
// 0.032.
double Decay(double time, double seconds) {
    return std::pow(kSilence, time / seconds);
}

// A smooth step from 0 to 1.
double Ramp(double time, double seconds) {
    // The comparison comes first, so a ramp of zero seconds is 1 at once and nothing is divided by
    // zero.
    return time >= seconds ? 1 : 0.5 - 0.5 * std::cos(kPi * time / seconds);
}

double Swing(Wobble wobble, double time) {
    return wobble.depth == 0 ? 0 : wobble.depth * std::sin(2 * kPi * wobble.rate * time);
}

double HarmonicWeight(Wave wave, int n) {
    constexpr double kPluckPoint = 0.22;
    switch (wave) {
        case Wave::kTriangle: return std::sin(n * kPi / 2) / (n * n);
        case Wave::kSquare: return n % 2 == 1 ? 1.0 / n : 0;
        case Wave::kSaw: return 1.0 / n;
        // Harmonics with a node near the plucked point barely sound, such as the ninth, since 9 *
        // 0.22 = 1.98 is almost a whole number.
        case Wave::kPluck: return std::sin(n * kPi * kPluckPoint) / n;
        default: return n == 1 ? 1 : 0;
    }
}

// A layer's raw wave. It is summed from harmonics, so that nothing folds back from above the audible range.
class Oscillator {
public:
    Oscillator(const Layer& source, double pitch, uint32_t seed)
        : layer(source), hertz(pitch * source.ratio), noise(seed) {
        for (int n = 1; n <= kMaxHarmonics; ++n) weights[n] = HarmonicWeight(layer.wave, n);
    }

    double Next(double time) {
        if (layer.wave == Wave::kNoise) return 2.0 * static_cast<double>(noise()) / std::mt19937::max() - 1;
        const double now = hertz * std::exp2((layer.sweep.At(time) + Swing(layer.vibrato, time)) / 12);
        double angle = phase;
        // Modulation bends only this sample's angle and not the stored phase, so the pitch does
        // not drift.
        if (layer.fm.index != 0)
            angle += layer.fm.index * Decay(time, layer.fm.decay) * std::sin(phase * layer.fm.ratio);
        // The phase is never wrapped: a jump back by a full turn would be heard in the modulator
        // when fm.ratio is not whole.
        phase += 2 * kPi * now / kSampleRate;
        // At 440 Hz the limit is 31.8, so harmonic 30 sounds in full, 31 at 0.8 of its weight and
        // 32 not at all.
        return SumHarmonics(angle, kHighestHertz / now, std::exp(-layer.damp * time));
    }

private:
    // Harmonics fade out as they near number `limit`, so that none pops in or out during a sweep.
    double SumHarmonics(double angle, double limit, double falloff) const {
        const int count = layer.wave == Wave::kSine ? 1 : kMaxHarmonics;
        const double twiceCosine = 2 * std::cos(angle);
        double sum = 0, level = 1, previous = 0, sine = std::sin(angle);
        for (int n = 1; n <= count && n < limit && level > kSilence; ++n) {
            sum += weights[n] * level * std::min(1.0, limit - n) * sine;
            // Steps from sin(n * angle) to sin((n + 1) * angle) using the two latest sines, which
            // saves a call to std::sin for each harmonic.
            previous = std::exchange(sine, twiceCosine * sine - previous);
            level *= falloff;
        }
        return sum;
    }

    // Held by reference, so the layer must outlive the oscillator.
    const Layer& layer;
    double hertz;
    double phase = 0;
    std::array<double, kMaxHarmonics + 1> weights{};
    std::mt19937 noise;
};

double Envelope(const Layer& layer, double time, double hold) {
    // Taking off kSilence brings the level to exactly 0 when the decay ends, so the layer does not
    // stop with a click.
    double level = Ramp(time, layer.attack) * (Decay(std::max(0.0, time - layer.attack), layer.decay) - kSilence);
    if (layer.release && time > hold) level *= 1 - Ramp(time - hold, *layer.release);
    return level * (1 + Swing(layer.tremolo, time));
}

void AddLayer(const Layer& layer, double hertz, double hold, uint32_t seed, Samples& out) {
    double seconds = layer.attack + layer.decay;
    if (layer.release) seconds = std::min(seconds, hold + *layer.release);
    const size_t start = ToSamples(layer.delay), count = ToSamples(seconds);
    out.resize(std::max(out.size(), start + count));

    Oscillator oscillator(layer, hertz, seed);
    // Copied because filtering changes a filter's state, and the next note must start from a fresh
    // one.
    std::vector<FilterSweep> filters = layer.filters;
    for (size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        double value = oscillator.Next(time);
        for (auto& [filter, octaves] : filters) value = filter.Process(value, std::exp2(octaves.At(time)));
        out[start + i] += static_cast<float>(value * layer.gain * Envelope(layer, time, hold));
    }
}

}  // namespace

size_t ToSamples(double seconds) {
    return std::lround(seconds * kSampleRate);
}

double FromDecibels(double decibels) {
    return std::pow(10, decibels / 20);
}

double Glide::At(double time) const {
    const double left = time < seconds ? 1 - time / seconds : 0;
    return to + (from - to) * left * left;
}

// A state-variable filter with trapezoidal integrators, which stays stable while it is swept.
double Filter::Process(double input, double hertz) {
    if (hertz != tunedHertz) {
        tunedHertz = hertz;
        // The tangent runs to infinity at half the sample rate, so the cut-off is held just below
        // that.
        gain = std::tan(kPi * std::min(hertz / kSampleRate, 0.49));
    }
    const double high = (input - (damping + gain) * bandState - lowState) / (1 + gain * (gain + damping));
    const double band = gain * high + bandState;
    const double low = gain * band + lowState;
    bandState = gain * high + band;
    lowState = gain * band + low;
    if (kind == Kind::kBandPass) return band * damping;
    return kind == Kind::kLowPass ? low : high;
}

Samples Voice::Render(double hertz, double hold, uint32_t seed) const {
    std::mt19937 seeds(seed);
    Samples out;
    // A seed is drawn even for layers without noise, so changing one layer's wave leaves the noise
    // of the others as it was.
    for (const Layer& layer : layers) AddLayer(layer, hertz, hold, static_cast<uint32_t>(seeds()), out);
    return out;
}

}  // namespace sb::bake
