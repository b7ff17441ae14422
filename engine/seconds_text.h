// The trace's game time as text: seconds_at(tick) written exactly as the JSON library writes the
// double, but from the whole tick, with integer arithmetic, at a fraction of the general cost.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/clock.h"

namespace sortie {

// Room enough for any tick's text.
inline constexpr int kSecondsTextMax = 32;

// Ticks from the first whole second to this take the quick path; others the library's formatter.
// trace_test checks every tick below it against the library.
inline constexpr Tick kQuickSecondsTicks = Tick{1} << 21;  // nine hours and more of play

// Writes the game time of ticks, keeping the text of the last whole second, and the decimals of
// every tick of it, between calls: the trace asks for tick after tick.
class SecondsText {
public:
    // Writes seconds_at(tick) at `out` (room for kSecondsTextMax chars) and returns the end.
    char* write(char* out, Tick tick) {
        if (tick < kTicksPerSecond || tick >= kQuickSecondsTicks) return write_by_library(out, tick);
        const auto whole = static_cast<std::uint64_t>(tick / kTicksPerSecond);
        const auto rest = static_cast<std::size_t>(tick % kTicksPerSecond);
        if (whole != whole_ || whole_size_ == 0) start_second(tick - static_cast<Tick>(rest));
        std::memcpy(out, whole_text_, sizeof whole_text_);
        out += whole_size_;
        std::memcpy(out, decimals_of_[rest].text, sizeof decimals_of_[rest].text);
        return out + decimals_of_[rest].size;
    }

private:
    static char* write_by_library(char* out, Tick tick);
    // Takes the second that begins at `first_tick`: its text, and its ticks' decimals unless
    // those of the second before are theirs too.
    void start_second(Tick first_tick);
    // Writes the decimals of the tick, of the second taken, at `out`, and returns the end.
    char* write_decimals(char* out, Tick tick) const;

    struct Decimals {
        char text[16];  // room for the decimals of any tick from the first whole second on
        int size = 0;
    };

    std::uint64_t whole_ = 0;   // the whole seconds whole_text_ holds, once whole_size_ > 0
    char whole_text_[24];       // those seconds and the point: "236."
    int whole_size_ = 0;
    int decimals_ = 0;          // d: the place of the 17th significant digit, 10^-d
    int shift_ = -1;            // s: this second's ticks are doubles m / 2^s, m of 53 bits
    std::array<Decimals, kTicksPerSecond> decimals_of_;  // for s and d, by the rest of a tick
};

}  // namespace sortie
