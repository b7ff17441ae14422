// Bomb's per-tick rule (an armed bomb falls faster every tick and explodes by its height alone),
// and its release and disarming by the runs.
#include "flight/bomb.h"

#include "engine/world.h"

namespace sortie {

void Bomb::physics_tick(double dt) {
    if (togbom) {
        if (position.y < kTuning.bombs.explode_height) {
            anim = "fall";
        } else {
            anim = "explode";
            if (fuse) {
                explosion->play();
                fuse = false;
            }
        }
        sprite->play(anim);
        velocity.y += kTuning.bombs.gravity_step;
    }
    velocity = world->slide_move(*this, velocity, up_direction, dt);
}

void Bomb::release(double y) {
    released_from = y;
    burst_at = 0;
    move_to({position.x, y});
    togbom = true;
    fuse = true;
}

void Bomb::disarm() {
    fuse = false;
    togbom = false;
    velocity.y = 0;
}

}  // namespace sortie
