// Bomb: one of the aircraft's two bombs, armed by a mission's release step.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/body.h"
#include "engine/widgets.h"
#include "flight/spawn_table.h"
#include "flight/tuning.h"

namespace sortie {

class Bomb : public Body {
public:
    bool togbom = false;          // armed and falling
    bool fuse = false;            // the explosion sound is still to be played
    std::string_view anim = "fall";  // "fall" or "explode"; always a literal
    const Vec2 up_direction{0, -1};

    Sprite* sprite = nullptr;
    AudioPlayer* explosion = nullptr;

    // How the bomb is drawn: from the height it left the aircraft, and where it burst (0 before).
    double released_from = 0;
    double burst_at = 0;

    // Runs once every physics tick.
    void physics_tick(double dt);
    // A mission's release step: the bomb leaves the aircraft at height `y`, armed.
    void release(double y);
    // The end of a run: an armed bomb stops where it is, silent.
    void disarm();
};

// The prefabs bombs are dropped on (the spawn data's targets): what a burst may be drawn damaging.
inline bool is_bomb_target(const SpawnTable& spawns, const std::string& prefab) {
    const SpawnKind* kind = spawns.kind(prefab);
    return kind && kind->target;
}

// Whether a burst on the line `blast_x`, as drawn, covers `target` along the ground. For the
// pictures and the playtest report only: the game's rules never ask.
inline bool blast_covers(const Body& target, double blast_x, double half_width = kTuning.bombs.blast_half_width) {
    const double x = target.global_position().x + target.box.centre.x;
    return std::abs(x - blast_x) <= target.box.half.x + half_width;
}

// How many times its size a burst is drawn with the view at `zoom`: about as big on the screen
// at the widest view as at full size.
inline double burst_scale(double zoom) { return std::clamp(0.9 / zoom, 1.0, 1.6); }

}  // namespace sortie
