// Breakpoint curves: a value that moves through time:value points, used for
// pitch sweeps, amplitude envelopes and filter cutoffs alike.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "sfx/lexer.hpp"

namespace sfx {

struct Curve {
    std::vector<std::pair<double, double>> points;  // (seconds, value)
    // Exponential curves move in equal ratios, which is how pitch and loudness
    // are heard; a zero end point counts as 80 dB below the other end.
    bool exponential = false;

    static Curve constant(double value) { return Curve{{{0.0, value}}, false}; }

    double at(double seconds) const;
    double end_time() const { return points.back().first; }
    double final_value() const { return points.back().second; }
    bool is_constant() const { return points.size() == 1; }
};

// Either one plain number or "t:v t:v ..." optionally followed by lin or exp.
Curve parse_curve(std::span<const Token> values, const Token& directive);

}  // namespace sfx
