// The trace's game time as text: seconds_at(tick) written exactly as the JSON library writes the
// double, but from the whole tick, with integer arithmetic, at a fraction of the general cost.
#pragma once

#include <cstdint>

#include "engine/clock.h"

namespace sortie {

// Room enough for any tick's text.
inline constexpr int kSecondsTextMax = 32;

// Ticks from the first whole second to this take the quick path; others the library's formatter.
// trace_test checks every tick below it against the library.
inline constexpr Tick kQuickSecondsTicks = Tick{1} << 21;  // nine hours and more of play

// Writes the game time of ticks, keeping the text of the last whole second between calls: the
// trace asks for tick after tick.
class SecondsText {
public:
    // Writes seconds_at(tick) at `out` (room for kSecondsTextMax chars) and returns the end.
    char* write(char* out, Tick tick);

private:
    // Takes the second of `whole` seconds: its text and what its ticks' digits are worked from.
    void start_second(std::uint64_t whole);

    std::uint64_t whole_ = 0;   // the whole seconds whole_text_ holds, once whole_size_ > 0
    char whole_text_[24];       // those seconds and the point: "236."
    int whole_size_ = 0;
    int decimals_ = 0;          // d: the place of the 17th significant digit, 10^-d
    int shift_ = 0;             // s: this second's ticks are doubles m / 2^s, m of 53 bits
    std::int64_t unit_ = 0;     // 10^d
};

}  // namespace sortie
