// The playtest report's section on the bombs: how many bursts covered a target.
#pragma once

#include <string>

namespace sortie {

// Flies every mission unbroken with the holding autopilot (once) and the reference player (on
// `seeds` seeds) and returns a Markdown section: per mission, the bursts that covered a target.
std::string bomb_report(const std::string& assets, int seeds, int missions);

}  // namespace sortie
