// HeightPilot: the first reference player, kept as the weaker one (`autopilot heights`). It sees
// what the view shows but treats a flashing shell as deadly from the moment it appears and for as
// long as it is there; it looks a second and a half ahead over fourteen holding heights, plays
// the aircraft's movement rules forward for each, and takes the first move of the plan that stays
// clear longest and by the widest margin (6 px of air). It can react late like any player.
#pragma once

#include "flight/bomber.h"
#include "engine/world.h"
#include "headless/pilot_view.h"

namespace sortie {

class HeightPilot {
public:
    // True when the player would tap now; it sees the view as it was `delay` ticks ago; `spawns` is the
    // game's spawn data, which tells how long a shell stays.
    bool wants_tap(const World& world, const Bomber& bomber, const SpawnTable& spawns, int delay);

private:
    DelayedView view_;
};

}  // namespace sortie
