// bomber's per-tick rule. Outside a flight it stands still and keeps its flight gauges blank.
#include "flight/bomber.h"

namespace sortie {

void Bomber::physics_tick(double /*dt*/) {
    sprite->play(anim);
    if (flag != 1) {
        altlable->set_text(" ");
        levelbar->set_shown(false);
        anim = "Cruise";
        return;
    }
}

}  // namespace sortie
