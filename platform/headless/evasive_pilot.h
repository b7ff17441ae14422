// EvasivePilot: the reference player. It sees what a player sees — the solid objects inside the
// view, where they are and how fast they go — never the script or what is yet to come, and
// decides at every tick whether to tap. It looks a second and a half ahead: for each of a set
// of cruising heights it plays the aircraft's own movement rules forward, holding that height,
// and takes the first move of the plan that stays clear longest and by the widest margin.
#pragma once

#include <vector>

#include "platform/core/world.h"
#include "flight/bomber.h"

namespace sortie {

class EvasivePilot {
public:
    // True when the player would tap now.
    bool wants_tap(const World& world, const Bomber& bomber);

private:
    struct Obstacle {
        Vec2 min, max;    // its box now
        Vec2 velocity;
    };
    std::vector<Obstacle> seen_;
};

}  // namespace sortie
