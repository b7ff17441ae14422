// The order in which the front end makes pictures ahead of their first appearance: nearest the
// camera first, hidden ones as much as shown ones, so that the screen's own pictures and the
// next screen's (the title's art, waiting behind the logo) are ready before those of screens
// further away.
#pragma once

#include <string>
#include <vector>

#include "engine/world.h"

namespace sortie {

// Every sprite the world's nodes show (pictures, and the faces, icons and badges of buttons),
// hidden ones too, once each, by its nearest node's distance from `from`.
std::vector<std::string> sprites_nearest_first(const World& world, Vec2 from);

}  // namespace sortie
