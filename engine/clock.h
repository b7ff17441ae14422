// The one game clock: everything that moves or waits counts 60 Hz ticks, never wall time.
#pragma once

#include <cmath>
#include <cstdint>

namespace sortie {

using Tick = std::int64_t;

inline constexpr int kTicksPerSecond = 60;
inline constexpr double kTickSeconds = 1.0 / kTicksPerSecond;

// A wait of `seconds` lasts this many whole ticks (a one-second wait is exactly 60).
inline Tick ticks_for(double seconds) { return static_cast<Tick>(std::llround(seconds * kTicksPerSecond)); }

// Game time in seconds, as the trace writes it.
inline double seconds_at(Tick tick) { return static_cast<double>(tick) / kTicksPerSecond; }

}  // namespace sortie
