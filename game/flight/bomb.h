// Bomb: one of the aircraft's two bombs, armed by a mission's release step.
#pragma once

#include <cmath>
#include <string>

#include "engine/body.h"
#include "engine/widgets.h"

namespace sortie {

class Bomb : public Body {
public:
    bool togbom = false;          // armed and falling
    bool fuse = false;            // the explosion sound is still to be played
    std::string anim = "fall";    // "fall" or "explode"
    const Vec2 up_direction{0, -1};

    Sprite* sprite = nullptr;
    AudioPlayer* explosion = nullptr;

    // Bombs explode from this height down.
    static constexpr double kExplodeHeight = 2380;
    // Where the bombs fall: the fixed x the scene gives them. Released two seconds after their
    // target appears, they burst on or beside it when dropped from the middle heights (y 750 to
    // 1750); and this is as far left as the flight's widest view shows a burst whole.
    static constexpr double kFallX = -320;
    // Half the width of the burst as drawn, and how long it shows.
    static constexpr double kBlastHalfWidth = 100;
    static constexpr double kBlastSeconds = 0.5;

    // Runs once every physics tick.
    void physics_tick(double dt);
};

// The prefabs bombs are dropped on: what a burst may be drawn damaging.
inline bool is_bomb_target(const std::string& prefab) {
    for (const char* t : {"Tankteam", "Tankteam2", "Artillery", "BuildingwithFlag", "House", "Bunker", "TrackedAAGun",
                          "Destroyer", "Gunboat"}) {
        if (prefab == t) return true;
    }
    return false;
}

// Whether a burst on the line `blast_x`, as drawn, covers `target` along the ground. For the
// pictures and the playtest report only: the game's rules never ask.
inline bool blast_covers(const Body& target, double blast_x) {
    const double x = target.global_position().x + target.box.centre.x;
    return std::abs(x - blast_x) <= target.box.half.x + Bomb::kBlastHalfWidth;
}

}  // namespace sortie
