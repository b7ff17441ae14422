// Where a flight is in the one world: flights start at their own place, right of the menu
// screens (whose places the shell keeps, shell/screens.h).
#pragma once

#include "engine/vec2.h"

namespace sortie {

inline constexpr Vec2 kFlightStartPlace{240, 500};

}  // namespace sortie
