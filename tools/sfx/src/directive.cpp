// Argument handling shared by every directive.
#include "sfx/directive.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

#include "sfx/error.hpp"

namespace sfx {
namespace {

// Converts tokens to checked numbers and sorts a node's arguments into positional values and
// key=value options. The Directive constructor does the sorting; callers then check the count with
// expect_values, read values with number, take and take_number, and call finish last to reject
// options nobody asked for. Bad input raises a RecipeError that carries the location of the token
// or directive at fault.
std::string format(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

double parse_number(const Token& token) {
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Requiring end == last rejects trailing text such as 10Hz, and isfinite rejects inf and nan,
    // which from_chars accepts.
    if (error != std::errc() || end != last || !std::isfinite(value))
        throw RecipeError(token.where, "expected a number, found '" + token.text + "'");
    return value;
}

double parse_number(const Token& token, double lo, double hi) {
    const double value = parse_number(token);
    if (value < lo || value > hi)
        throw RecipeError(token.where, "value " + token.text + " is outside " + format(lo) +
                                           " .. " + format(hi));
    return value;
}

int parse_integer(const Token& token, int lo, int hi) {
    // Parsing as a double lets 3.0 and 1e2 through as whole numbers. The range check comes before
    // the cast, so the result fits an int.
    const double value = parse_number(token, lo, hi);
    if (value != std::floor(value))
        throw RecipeError(token.where, "expected a whole number, found '" + token.text + "'");
    return static_cast<int>(value);
}

Directive::Directive(const Node& node) : head_(node.head) {
    for (const Token& arg : node.args) {
        // Splits at the first '=', so a later one stays in the value. Arguments without '=' keep
        // their relative order as positional values.
        const std::size_t eq = arg.text.find('=');
        if (eq == std::string::npos) {
            positional_.push_back(arg);
            continue;
        }
        Token key{arg.text.substr(0, eq), arg.where};
        Token value{arg.text.substr(eq + 1),
                    Location{arg.where.line, arg.where.col + static_cast<int>(eq) + 1}};
        if (key.text.empty()) throw RecipeError(arg.where, "option has no name before '='");
        if (value.text.empty())
            throw RecipeError(arg.where, "option '" + key.text + "' has no value");
        // take stops at the first match, so a second option of the same name would be ignored if
        // it were let in here.
        for (const Option& seen : options_)
            if (seen.key.text == key.text)
                throw RecipeError(arg.where, "option '" + key.text + "' given twice");
        options_.push_back(Option{std::move(key), std::move(value), false});
    }
}

// Both limits are inclusive. Too few values are reported at the directive itself, too many at the
// first surplus one, which has index max.
void Directive::expect_values(std::size_t min, std::size_t max) const {
    if (positional_.size() < min) {
        const std::string what = min == 1 ? "a value" : std::to_string(min) + " values";
        throw RecipeError(head_.where, "'" + head_.text + "' needs " + what);
    }
    if (positional_.size() > max)
        throw RecipeError(positional_[max].where, "unexpected extra value '" +
                                                      positional_[max].text + "' for '" +
                                                      head_.text + "'");
}

// Call expect_values first: at() on a missing index throws std::out_of_range, which has no recipe
// location.
double Directive::number(std::size_t index, double lo, double hi) const {
    return parse_number(positional_.at(index), lo, hi);
}

std::optional<Token> Directive::take(std::string_view key) {
    for (Option& option : options_) {
        if (option.key.text == key) {
            // Records that the directive knows this option, which is what finish checks.
            option.used = true;
            return option.value;
        }
    }
    return std::nullopt;
}

// An absent option gives nullopt so the caller can choose a default, while one that is present but
// out of range throws.
std::optional<double> Directive::take_number(std::string_view key, double lo, double hi) {
    const std::optional<Token> value = take(key);
    if (!value) return std::nullopt;
    return parse_number(*value, lo, hi);
}

// Must follow every take, because an option not yet taken is reported as unknown.
void Directive::finish() const {
    for (const Option& option : options_)
        if (!option.used)
            throw RecipeError(option.key.where, "'" + head_.text + "' has no option '" +
                                                    option.key.text + "'");
}

}  // namespace sfx
