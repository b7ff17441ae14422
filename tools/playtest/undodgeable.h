// Undodgeable flak: the share of single shells and of bursts that no tap sequence within the
// human tap rate can dodge, for a given aircraft box, shell core and warning, by exact search
// over many drawn bursts around an aircraft holding a middle height. Three players: one that
// reacts at once; one that reacts after 0.2 s and keeps its holding beat meanwhile; one that
// reacts after 0.2 s and does not tap meanwhile.
#pragma once

#include <string>
#include <vector>

#include "flight/spawn_table.h"
#include "headless/flight_model.h"

namespace sortie {

struct FlakShape {
    std::string name;
    AircraftBox aircraft;
    Vec2 core;               // the shell's deadly box, width and height
    double harmless = 0.3;   // seconds from its appearance before it can hit
};

struct UndodgeableShares {
    // [player][burst size 1, 3, 4]: the share undodgeable, from 0 to 1.
    double share[3][3] = {};
};

inline constexpr const char* kReactionNames[3] = {"reacts at once", "reacts after 0.2 s, keeping its beat",
                                                  "reacts after 0.2 s, not tapping meanwhile"};
inline constexpr int kBurstSizes[3] = {1, 3, 4};

// Shells drawn as `spawns`, the game's spawn data, says.
UndodgeableShares undodgeable_shares(const FlakShape& shape, const SpawnTable& spawns, int samples);

}  // namespace sortie
