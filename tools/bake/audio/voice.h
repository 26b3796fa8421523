#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sb::bake {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

size_t ToSamples(double seconds);
double FromDecibels(double decibels);

// A value that moves quickly at first, and comes to rest after `seconds`.
struct Glide {
    double from = 0;
    double to = 0;
    double seconds = 0;

    double At(double time) const;
};

// A slow sine wave that disturbs pitch or level.
struct Wobble {
    double rate = 0;
    double depth = 0;
};

// Frequency modulation by a sine at `ratio` times the pitch, which dies away over `decay` seconds.
struct Modulation {
    double ratio = 1;
    double index = 0;
    double decay = 1;
};

// A resonant two-pole filter whose cut-off may move from sample to sample.
class Filter {
public:
    enum class Kind { kLowPass, kBandPass, kHighPass };

    Filter(Kind passes, double resonance) : kind(passes), damping(1 / resonance) {}

    double Process(double input, double hertz);

private:
    Kind kind;
    double damping;
    double tunedHertz = 0;
    double gain = 0;
    double bandState = 0;
    double lowState = 0;
};

// A filter and the course of its cut-off, in octaves above 1 Hz.
struct FilterSweep {
    Filter filter;
    Glide octaves;
};

enum class Wave { kSine, kTriangle, kSquare, kSaw, kPluck, kNoise };

// One oscillator with its envelope and filters. Times are in seconds; a decay is the time to fall by 60 dB.
struct Layer {
    Wave wave = Wave::kSine;
    double gain = 1;
    double ratio = 1;
    double delay = 0;
    double attack = 0;
    double decay = 1;
    std::optional<double> release;  // Without one, the layer rings on however short the note is.
    double damp = 0;                // How much faster each harmonic dies than the one below, per second.
    Glide sweep;                    // In semitones.
    Modulation fm;
    Wobble vibrato;
    Wobble tremolo;
    std::vector<FilterSweep> filters;
};

// An instrument: layers that sound together.
struct Voice {
    double pitch = 0;  // In hertz, for notes that name none.
    std::vector<Layer> layers;

    // One note held for `hold` seconds, with its whole tail. It starts and ends in silence.
    Samples Render(double hertz, double hold, uint32_t seed) const;
};

}  // namespace sb::bake
