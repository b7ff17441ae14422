// The trace's game time as text: seconds_at(tick) written exactly as the JSON library writes the
// double, but from the whole tick, with integer arithmetic, at a fraction of the general cost.
#pragma once

#include "platform/core/clock.h"

namespace sortie {

// Room enough for any tick's text.
inline constexpr int kSecondsTextMax = 32;

// Ticks below this take the quick path; later ones (and negative ones) the library's formatter.
// trace_test checks every tick below it against the library.
inline constexpr Tick kQuickSecondsTicks = Tick{1} << 21;  // nine hours and more of play

// Writes seconds_at(tick) at `out` (at most kSecondsTextMax chars) and returns the end.
char* write_seconds_at(char* out, Tick tick);

}  // namespace sortie
