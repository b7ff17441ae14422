// Tonal waveforms.
#include "sfx/oscillator.hpp"

#include <cmath>

#include "sfx/audio.hpp"

namespace sfx {
namespace {

// Smooths the step of a naive wave across the sample where it wraps.
double poly_blep(double t, double dt) {
    // Expects t from 0 up to 1. With no phase step there is no width to smooth over, and dt is the
    // divisor below.
    if (dt <= 0.0) return 0.0;
    // Just after the wrap the correction rises from -1 to 0, and just before it, in the next
    // branch, from 0 to 1. Elsewhere it is 0, so only samples within one step of an edge change.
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

double wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

std::optional<Wave> wave_from_name(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    if (name == "dust") return Wave::Dust;
    return std::nullopt;
}

bool is_tonal(Wave wave) { return wave != Wave::Noise && wave != Wave::Dust; }

double tone_sample(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * kPi * phase);
        case Wave::Triangle:
            // The quarter-cycle shift makes the wave start at 0 and rise like the sine, reaching 1
            // at phase 0.25.
            return 1.0 - 4.0 * std::abs(wrap(phase + 0.25) - 0.5);
        case Wave::Saw: {
            // The half-cycle shift starts the saw at 0 and puts its jump at phase 0.5.
            const double t = wrap(phase + 0.5);
            return 2.0 * t - 1.0 - poly_blep(t, dt);
        }
        case Wave::Square: {
            // Subtracting the average keeps narrow pulses free of DC.
            const double t = phase;
            double value = t < duty ? 1.0 : -1.0;
            // The wave jumps up at phase 0 and down at duty, so the two corrections have opposite
            // signs.
            value += poly_blep(t, dt) - poly_blep(wrap(t - duty), dt);
            // With duty 0.25 the average is -0.5, so the levels become 1.5 and -0.5.
            return value - (2.0 * duty - 1.0);
        }
        // Noise and dust need a random source, so LayerState makes them itself and does not call
        // this function for them.
        case Wave::Noise:
        case Wave::Dust:
            break;
    }
    return 0.0;
}

}  // namespace sfx
