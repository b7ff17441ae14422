// Bomb's per-tick rule: an armed bomb falls faster every tick and explodes by its height alone.
#include "flight/bomb.h"

#include "engine/world.h"

namespace sortie {

void Bomb::physics_tick(double dt) {
    if (togbom) {
        if (position.y < kExplodeHeight) {
            anim = "fall";
        } else {
            anim = "explode";
            if (fuse) {
                explosion->play();
                fuse = false;
            }
        }
        sprite->play(anim);
        velocity.y += 6;
    }
    velocity = world->slide_move(*this, velocity, up_direction, dt);
}

}  // namespace sortie
