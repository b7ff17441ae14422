// seconds_text: tick / 60 as the shortest decimal that reads back as the same double, which is
// what the JSON library writes for it, worked out from the tick with 64-bit integers.
//
// A tick is a whole number of hundredths of a second, which reads as itself, or that plus a third
// or two thirds of one: a decimal that never ends (...333 or ...666), whose double x needs 16 or
// 17 significant digits. Write u = 10^-d for the place of the 17th and 2^-s for x's ulp (x is
// m * 2^-s, m of 53 bits). x lies E / (60 * 2^s) from tick / 60, where E = 60m - tick * 2^s is a
// whole number below 30 in size; so, counted from the 17 digits of tick / 60 with their last one
// set to 0, x is a whole number of 1/(60 * 2^s) units u: (tail + f) * 60 * 2^s + E * 10^d, with
// f = 1/3 or 2/3 after the tail digit 3 or 6. The answer is the nearest multiple of ten units
// (16 digits) if it lies within half an ulp of x, else the nearest unit (17 digits), which always
// does, an ulp being more than one unit. trace_test checks every tick against the library.
//
// E depends only on the rest of the tick within its second and on s (tick * 2^s mod 60 is
// rest * 2^s mod 60), so the decimals of a tick depend only on its rest, s and d: they stay the
// same from second to second until the whole seconds reach a power of two or of ten. The ticks'
// decimals are worked out once for each such run of seconds. (m's evenness, which could tell two
// seconds apart, never decides: x is never exactly half an ulp from a 16-digit decimal, as that
// would take a sum of a few thousand times 2^s to be a multiple of 5^d.)
#include "engine/seconds_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

namespace sortie {
namespace {

constexpr std::int64_t kPow10[] = {1,
                                   10,
                                   100,
                                   1000,
                                   10000,
                                   100000,
                                   1000000,
                                   10000000,
                                   100000000,
                                   1000000000,
                                   10000000000,
                                   100000000000,
                                   1000000000000,
                                   10000000000000,
                                   100000000000000,
                                   1000000000000000,
                                   10000000000000000};

char* library_text(char* out, double x) { return nlohmann::detail::to_chars(out, out + kSecondsTextMax, x); }

// The first 16 decimals of rest / 60 for each rest of a tick within its second: from the third on,
// all threes or all sixes.
constexpr auto kFractions = [] {
    std::array<std::array<char, 16>, kTicksPerSecond> table{};
    for (int rest = 0; rest < kTicksPerSecond; ++rest) {
        int remainder = rest;
        for (char& digit : table[static_cast<std::size_t>(rest)]) {
            remainder *= 10;
            digit = static_cast<char>('0' + remainder / kTicksPerSecond);
            remainder %= kTicksPerSecond;
        }
    }
    return table;
}();

}  // namespace

void SecondsText::start_second(Tick first_tick) {
    const auto whole = static_cast<std::uint64_t>(first_tick / kTicksPerSecond);
    whole_ = whole;
    whole_size_ = static_cast<int>(std::to_chars(whole_text_, whole_text_ + 20, whole).ptr - whole_text_);
    whole_text_[whole_size_++] = '.';
    // 17 significant digits: as many decimals as the whole seconds leave of them.
    const int decimals = 18 - whole_size_;
    // Every tick of this second after its first lies in the binade of the whole seconds.
    const auto w = static_cast<double>(whole);
    std::uint64_t bits;
    std::memcpy(&bits, &w, sizeof bits);
    const int shift = 1075 - static_cast<int>(bits >> 52);
    if (shift == shift_ && decimals == decimals_) return;
    shift_ = shift;
    decimals_ = decimals;
    for (int rest = 0; rest < kTicksPerSecond; ++rest) {
        Decimals& d = decimals_of_[static_cast<std::size_t>(rest)];
        d.size = static_cast<int>(write_decimals(d.text, first_tick + rest) - d.text);
    }
}

char* SecondsText::write_decimals(char* out, Tick tick) const {
    const int rest = static_cast<int>(tick % kTicksPerSecond);
    if (rest % 3 == 0) {
        // Whole hundredths: a decimal of at most 15 digits is the one text its double reads as.
        const int hundredths = rest / 3 * 5;
        *out++ = static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0) *out++ = static_cast<char>('0' + hundredths % 10);
        return out;
    }
    // From the third decimal on: 2/60 = 0.0333..., 1/60 = 0.01666...
    const int tail = rest % 3 == 2 ? 3 : 6;
    const std::int64_t unit = kPow10[decimals_];
    // All below 2^63: tick * 2^s is 60m, m below 2^53, and an ulp is less than 23 units.
    const std::uint64_t scaled = static_cast<std::uint64_t>(tick) << shift_;
    const std::uint64_t m = (scaled + 30) / 60;  // x's 53 bits: never halfway, scaled / 60 is in fifteenths
    const std::int64_t error = static_cast<std::int64_t>(60 * m - scaled);  // E
    // x less the 17 digits with their last set to 0, in units of 1/(60 * 2^s) of u, plus ten u to
    // stay positive: (tail + f) * 60 * 2^s + E * 10^d + 10 * 60 * 2^s.
    const std::uint64_t one = std::uint64_t{60} << shift_;
    const std::uint64_t past = (static_cast<std::uint64_t>(20 * (3 * tail + tail / 3) + 600) << shift_) +
                               static_cast<std::uint64_t>(error * unit);
    std::memcpy(out, kFractions[static_cast<std::size_t>(rest)].data(), 16);
    // 16 digits when the nearest multiple of ten units lies within half an ulp, 30 * 10^d of
    // these units; reading back rounds half to even, so the ends belong to x when m is even.
    const std::uint64_t tens = (past + 5 * one) / (10 * one);
    const std::uint64_t at_ten = 10 * tens * one;
    const std::uint64_t off = at_ten > past ? at_ten - past : past - at_ten;
    const auto half_ulp = static_cast<std::uint64_t>(30 * unit);
    if (off < half_ulp || (off == half_ulp && m % 2 == 0)) {
        out += decimals_ - 1;
        out[-1] = static_cast<char>('0' + tail + static_cast<int>(tens) - 1);
        return out;
    }
    // Else the nearest 17 digits, always within half an ulp: an ulp is more than one unit.
    const int last = 10 * tail + static_cast<int>((past + one / 2) / one) - 10;
    out += decimals_ - 2;
    *out++ = static_cast<char>('0' + last / 10);
    if (last % 10 != 0) *out++ = static_cast<char>('0' + last % 10);
    return out;
}

char* SecondsText::write_by_library(char* out, Tick tick) { return library_text(out, seconds_at(tick)); }

}  // namespace sortie
