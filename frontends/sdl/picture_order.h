// The order in which the front end makes pictures ahead of their first appearance: what the
// screen shows now, then what waits hidden or out of sight, nearest the camera first, so that
// the next screen's pictures are ready before the ones of screens further away.
#pragma once

#include <string>
#include <vector>

#include "engine/world.h"

namespace sortie {

// Every sprite the world's nodes show (pictures, and the faces, icons and badges of buttons),
// hidden ones too, once each: those shown now first (visible, within a view of `from`), then
// the rest, each by its nearest node's distance from `from`.
std::vector<std::string> sprites_nearest_first(const World& world, Vec2 from);

}  // namespace sortie
