// seconds_text: tick / 60 as the shortest decimal that reads back as the same double, which is
// what the JSON library writes for it. A tick is a whole number of hundredths of a second plus
// nothing, a third or two thirds of one; each case has a short exact answer.
#include "engine/seconds_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

namespace sortie {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kPow10[] = {1ull,
                                    10ull,
                                    100ull,
                                    1000ull,
                                    10000ull,
                                    100000ull,
                                    1000000ull,
                                    10000000ull,
                                    100000000ull,
                                    1000000000ull,
                                    10000000000ull,
                                    100000000000ull,
                                    1000000000000ull,
                                    10000000000000ull,
                                    100000000000000ull,
                                    1000000000000000ull,
                                    10000000000000000ull,
                                    100000000000000000ull,
                                    1000000000000000000ull};

char* library_text(char* out, double x) { return nlohmann::detail::to_chars(out, out + kSecondsTextMax, x); }

char* write_whole(char* out, std::uint64_t n) { return std::to_chars(out, out + 20, n).ptr; }

// The 17 significant digits of the shortest decimal within x's rounding interval, nearest to x
// when several are as short (a trailing zero when 16 digits suffice), or 0 when the answer is not
// plain: then the library decides. `decimals` is the place of the last digit: x * 10^decimals.
std::uint64_t shortest_17_digits(double x, int decimals) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1075;  // x = m * 2^exponent
    // A power of two has a narrower interval below it; and whole or huge values are not ours.
    if (m == std::uint64_t{1} << 52 || exponent >= 0 || decimals < 0 || decimals > 18) return 0;
    const int shift = 1 - exponent;  // the interval's ends are (2m -+ 1) * 2^(exponent - 1)
    if (shift > 64) return 0;
    const Wide scale = kPow10[decimals];
    const Wide low = (2 * m - 1) * scale, high = (2 * m + 1) * scale, centre = 2 * m * scale;
    const Wide mask = (Wide{1} << shift) - 1;
    // Reading back rounds half to even: the ends belong to the interval when m is even.
    const bool ends_in = (m & 1) == 0;
    std::uint64_t lo = static_cast<std::uint64_t>(low >> shift);
    if ((low & mask) != 0 || !ends_in) ++lo;
    std::uint64_t hi = static_cast<std::uint64_t>(high >> shift);
    if ((high & mask) == 0 && !ends_in) --hi;
    const std::uint64_t below = static_cast<std::uint64_t>(centre >> shift);
    const Wide past_below = centre & mask;  // (x - below) * 2^shift
    if (lo > hi || below < kPow10[16] || below >= kPow10[17] - 10) return 0;
    // The interval is symmetric about x: if the nearest multiple of ten is outside, all are.
    const std::uint64_t ten_below = below - below % 10;
    const Wide to_ten_below = (Wide{below - ten_below} << shift) + past_below;
    const Wide ten = Wide{10} << shift;
    if (to_ten_below * 2 == ten) return 0;
    const std::uint64_t nearest_ten = to_ten_below * 2 < ten ? ten_below : ten_below + 10;
    if (nearest_ten >= lo && nearest_ten <= hi) return nearest_ten % 100 == 0 ? 0 : nearest_ten;
    const Wide half = Wide{1} << (shift - 1);
    if (past_below == half) return 0;
    const std::uint64_t nearest = past_below < half ? below : below + 1;
    return nearest >= lo && nearest <= hi ? nearest : 0;
}

// The first 20 decimals of rest / 60 for each rest of a tick within its second: from the third on,
// all threes or all sixes.
constexpr auto kFractions = [] {
    std::array<std::array<char, 20>, kTicksPerSecond> table{};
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

char* SecondsText::write(char* out, Tick tick) {
    if (tick < 0 || tick >= kQuickSecondsTicks) return library_text(out, seconds_at(tick));
    const auto whole = static_cast<std::uint64_t>(tick / kTicksPerSecond);
    const int rest = static_cast<int>(tick % kTicksPerSecond);
    if (whole != whole_ || whole_size_ == 0) {
        // The whole seconds and the point, and the place of their first digit.
        whole_ = whole;
        whole_size_ = static_cast<int>(write_whole(whole_text_, whole) - whole_text_);
        whole_text_[whole_size_++] = '.';
        whole_lead_ = whole_size_ - 2;
    }
    std::memcpy(out, whole_text_, sizeof whole_text_);
    out += whole_size_;
    if (rest % 3 == 0) {
        // Whole hundredths: a decimal of at most 15 digits is the one text its double reads as.
        const int hundredths = rest / 3 * 5;
        *out++ = static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0) *out++ = static_cast<char>('0' + hundredths % 10);
        return out;
    }
    // A third or two of a hundredth: the decimal never ends, so its double takes 16 or 17 digits,
    // of which only the last two can differ from the endless decimal (the double lies within
    // a few units of the 17th digit of it).
    const int lead = whole > 0 ? whole_lead_ : (rest < 6 ? -2 : -1);  // the first significant digit's place
    const int decimals = 16 - lead;
    const double x = seconds_at(tick);
    const std::uint64_t digits = lead < 12 ? shortest_17_digits(x, decimals) : 0;
    if (digits == 0) return library_text(out - whole_size_, x);
    std::memcpy(out, kFractions[static_cast<std::size_t>(rest)].data(), 16);
    out += decimals - 2;
    const auto last = static_cast<int>(digits % 100);
    *out++ = static_cast<char>('0' + last / 10);
    if (last % 10 != 0) *out++ = static_cast<char>('0' + last % 10);
    return out;
}

}  // namespace sortie
