// The game's collision layers: what the engine's layer bits mean in a flight.
#pragma once

#include <cstdint>

namespace sortie {

// Things the aircraft crashes into: the solid prefabs are made on it, and the aircraft's mask
// holds it (an invulnerable aircraft's does not).
inline constexpr std::uint32_t kSolidToAircraft = 1u;

}  // namespace sortie
