// Breakpoint curve evaluation and parsing.
#include "sfx/curve.hpp"

#include <algorithm>
#include <cmath>

#include "sfx/directive.hpp"
#include "sfx/error.hpp"

namespace sfx {
namespace {

// Turns directive values into breakpoint curves and evaluates them at a time in seconds.
// parse_curve stores a lone number as one point at time 0, or a list of time:value pairs in order,
// and Curve::at then holds the end values outside that range and interpolates inside it. The two
// halves depend on each other: at needs at least one point and times that never go backwards, and
// the exponential blend needs values that are not negative.
constexpr double kSilentRatio = 1e-4;  // -80 dB

double interpolate(double a, double b, double u, bool exponential) {
    if (!exponential) return a + (b - a) * u;
    if (a == 0.0 && b == 0.0) return 0.0;
    // A ratio cannot start from or reach zero, so a zero end is replaced by 1e-4 of the other end.
    // Going from 0 to 1, the halfway value is 0.0001 * 10000^0.5 = 0.01.
    const double lo = a > 0.0 ? a : b * kSilentRatio;
    const double hi = b > 0.0 ? b : a * kSilentRatio;
    if (u >= 1.0) return b;
    return lo * std::pow(hi / lo, u);
}

}  // namespace

double Curve::at(double seconds) const {
    if (seconds <= points.front().first) return points.front().second;
    if (seconds >= points.back().first) return points.back().second;
    // Finds the first point strictly later than the given time. The two returns above ensure that
    // such a point exists and is not the first, so stepping back one is valid. Where inner points
    // share a time, the last of them applies from that moment on.
    const auto after = std::upper_bound(
        points.begin(), points.end(), seconds,
        [](double t, const std::pair<double, double>& p) { return t < p.first; });
    const auto before = after - 1;
    const double span = after->first - before->first;
    const double u = span > 0.0 ? (seconds - before->first) / span : 1.0;
    return interpolate(before->second, after->second, u, exponential);
}

Curve parse_curve(std::span<const Token> values, const Token& directive) {
    Curve curve;
    if (!values.empty() && (values.back().text == "exp" || values.back().text == "lin")) {
        curve.exponential = values.back().text == "exp";
        values = values.first(values.size() - 1);
    }
    if (values.empty()) throw RecipeError(directive.where, "'" + directive.text + "' needs a value");

    if (values.front().text.find(':') == std::string::npos) {
        if (values.size() > 1)
            throw RecipeError(values[1].where, "unexpected '" + values[1].text + "' after '" +
                                                   directive.text + " " + values[0].text + "'");
        curve.points.emplace_back(0.0, parse_number(values.front()));
    } else {
        for (const Token& token : values) {
            const std::size_t colon = token.text.find(':');
            if (colon == std::string::npos)
                throw RecipeError(token.where, "expected time:value, found '" + token.text + "'");
            const Token time{token.text.substr(0, colon), token.where};
            // The value's column is moved past the colon so errors point at it: for 0.5:200 at
            // column 10, the value starts at 10 + 3 + 1 = 14.
            const Token value{token.text.substr(colon + 1),
                              Location{token.where.line,
                                       token.where.col + static_cast<int>(colon) + 1}};
            const double t = parse_number(time, 0.0, 600.0);
            // Equal times are allowed and make an instant jump, as in 0:1 0.5:1 0.5:0 1:0.
            if (!curve.points.empty() && t < curve.points.back().first)
                throw RecipeError(token.where, "curve times must not go backwards");
            curve.points.emplace_back(t, parse_number(value));
        }
    }
    // values[i] matches points[i] because the trailing exp or lin was dropped and each remaining
    // token gave one point.
    for (std::size_t i = 0; i < curve.points.size(); ++i)
        if (curve.exponential && curve.points[i].second < 0.0)
            throw RecipeError(values[i].where, "an exp curve cannot take negative values");
    return curve;
}

}  // namespace sfx
