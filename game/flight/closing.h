// The closing sequences both runs end with. A crash: GAME OVER over the wreck while the crash
// sounds for a second. Then, crash or not, the aircraft at rest at a menu place with the flight's
// sounds off and the card out of sight. Each run fits its own steps around these.
#pragma once

#include <string>

#include "flight/flight_host.h"

namespace sortie {

// How long the crash sound plays under GAME OVER before the aircraft goes back to a menu.
inline constexpr double kCrashSeconds = 1;

// The crash's second begins: GAME OVER (with `detail` under it), the narration line cleared
// when `clear_narration`, and the crash sound from its loud part.
void begin_crash(FlightHost& host, bool clear_narration, const std::string& detail = "");
// The crash's second is over: the crash sound stops.
void end_crash(FlightHost& host);
// Back to the menu a run of `kind` ends at: the aircraft at rest and out of flight, the wind and
// engine off, `card` out of sight.
void return_to_menu(FlightHost& host, RunKind kind, ClosingCard card);
// The last step of a run that crashed, or might have: the camera follows smoothly again and the
// crash is cleared for the next flight.
void clear_crash(FlightHost& host);

}  // namespace sortie
