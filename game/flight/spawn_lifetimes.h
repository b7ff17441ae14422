// How long each kind of spawned object stays in the world, in seconds: the spawn operations
// remove it then, and a player (or a reference player) learns it by watching.
#pragma once

namespace sortie {

inline constexpr double kTileLife = 5;     // ground and sea tiles
inline constexpr double kObjectLife = 6;   // targets, ships, clouds and plants
inline constexpr double kMissileLife = 5;
inline constexpr double kShellLife = 0.5;  // a flak shell, from its warning to its burst's end

}  // namespace sortie
