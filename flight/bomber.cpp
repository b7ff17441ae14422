// bomber's per-tick rule. The order of the steps matters: the aircraft moves twice a tick, and
// the animation follows a contact one tick late.
#include "flight/bomber.h"

#include "platform/core/world.h"
#include "shell/screens.h"

namespace sortie {

void Bomber::physics_tick(double dt) {
    sprite->play(anim);
    if (flag != 1) {
        altlable->set_text(" ");
        levelbar->set_shown(false);
        anim = "Cruise";
        return;
    }
    instructions->position = {-50, -200};
    if (x < 2) {
        move_to(kFlightStartPlace);
        x += 1;
    }
    velocity.x = 0;
    if (velocity.y <= kFallLimit) velocity.y += kGravityStep;
    // Built on the stack: the altitude changes nearly every tick.
    char altitude[32] = "ALT : ";
    altlable->set_text(std::string_view(altitude, write_whole_text(altitude + 6, 2397 - position.y)));
    if (world->test_move(*this, velocity * dt)) crash = true;
    anim = crash ? "Collision" : "Cruise";
    velocity = world->slide_move(*this, velocity, up_direction, dt);
}

void Bomber::tap() {
    if (position.y > kTapCeiling) velocity.y = kClimbVelocity;
}

}  // namespace sortie
