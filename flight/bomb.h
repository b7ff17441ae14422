// Bomb: one of the aircraft's two bombs, armed by a mission's release step.
#pragma once

#include <string>

#include "platform/core/body.h"
#include "platform/core/widgets.h"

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

    // Runs once every physics tick.
    void physics_tick(double dt);
};

}  // namespace sortie
