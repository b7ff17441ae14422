// One voice of a sound: a source, its pitch and loudness over time and a
// chain of filters. Effects stack layers; instruments play them as notes.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "sfx/curve.hpp"
#include "sfx/error.hpp"
#include "sfx/oscillator.hpp"

namespace sfx {

enum class FilterKind { Lowpass, Highpass, Bandpass };

struct FilterStage {
    FilterKind kind = FilterKind::Lowpass;
    Curve cutoff;
    std::optional<double> q;  // without q, low/high pass are one-pole
    double lfo_rate = 0.0;
    double lfo_octaves = 0.0;
};

struct DriveStage {
    double amount = 1.0;
};

using Stage = std::variant<FilterStage, DriveStage>;

struct Adsr {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.05;
};

struct Layer {
    Location where;
    Wave wave = Wave::Sine;
    double duty = 0.5;
    // Hz for tonal waves, hold rate for noise, clicks per second for dust.
    std::optional<Curve> freq;
    double ratio = 1.0;
    double detune_cents = 0.0;
    double vibrato_rate = 0.0;
    double vibrato_semitones = 0.0;
    double vibrato_delay = 0.0;
    std::optional<Curve> amp;
    std::optional<Adsr> adsr;
    double tremolo_rate = 0.0;
    double tremolo_depth = 0.0;
    double start = 0.0;  // seconds after the sound (or note) begins
    double gain = 1.0;
    std::uint64_t seed = 1;
    std::vector<Stage> stages;  // applied in the order written
};

}  // namespace sfx
