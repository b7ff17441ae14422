// Filter implementations.
#include "sfx/filter.hpp"

#include <algorithm>
#include <cmath>

#include "sfx/audio.hpp"

namespace sfx {
namespace {

// Filters a signal one sample at a time, either with a one-pole lowpass or with a state variable
// filter that gives low, band and high outputs together. Both carry state between calls, so each
// object must serve one signal, in sample order. Coefficients are recomputed only when the cutoff
// or q changes, and clamping the cutoff below half the sample rate keeps tan() away from its pole.
double clamp_cutoff(double hz) { return std::clamp(hz, 5.0, 0.45 * kSampleRate); }

}  // namespace

double OnePole::lowpass(double x, double cutoff_hz) {
    if (cutoff_hz != cutoff_) {
        cutoff_ = cutoff_hz;
        a_ = 1.0 - std::exp(-2.0 * kPi * clamp_cutoff(cutoff_hz) / kSampleRate);
    }
    state_ += a_ * (x - state_);
    return state_;
}

Svf::Out Svf::process(double x, double cutoff_hz, double q) {
    if (cutoff_hz != cutoff_ || q != q_) {
        cutoff_ = cutoff_hz;
        q_ = q;
        const double g = std::tan(kPi * clamp_cutoff(cutoff_hz) / kSampleRate);
        k_ = 1.0 / std::max(q, 0.05);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    // The three outputs add up to the input x, and scaling the band by k_ keeps its peak at unity
    // gain for any q.
    return Out{v2, v1 * k_, x - k_ * v1 - v2};
}

}  // namespace sfx
