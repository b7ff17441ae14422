// bomber's per-tick rule. The order of the steps matters: the aircraft moves twice a tick, and
// the animation follows a contact one tick late.
#include "flight/bomber.h"

#include "engine/world.h"
#include "flight/world_places.h"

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
    velocity.y = velocity_after_gravity(velocity.y);
    // The number on the stack, the words into a kept string: the altitude changes nearly every tick.
    char altitude[24];
    const char* end = write_whole_text(altitude, kTuning.aircraft.altitude_zero - position.y);
    altitude_words.fill_into(altitude_text_, {std::string_view(altitude, static_cast<std::size_t>(end - altitude))});
    altlable->set_text(altitude_text_);
    if (world->test_move(*this, velocity * dt)) crash = true;
    anim = crash ? "Collision" : "Cruise";
    velocity = world->slide_move(*this, velocity, up_direction, dt);
}

void Bomber::tap() { velocity.y = velocity_after_tap(position.y, velocity.y); }

void Bomber::take_off() {
    flag = 1;
    velocity = {0, 0};
    camera->set_smoothing(false);
    // The first step spawns around the aircraft: it must already stand where the flight begins.
    move_to(kFlightStartPlace);
}

void Bomber::restart_flight_sounds() {
    wind_sound->play();
    cruise_sound->play();
}

void Bomber::silence_flight_sounds() {
    wind_sound->stop();
    cruise_sound->stop();
}

}  // namespace sortie
