// The order in which the front end makes pictures ahead of their first appearance: nearest the
// camera first, hidden ones as much as shown ones, so that the screen's own pictures and the
// next screen's (the title's art, waiting behind the logo) are ready before those of screens
// further away.
#pragma once

#include <string>
#include <vector>

#include "engine/sprite_library.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace sortie {

// Every sprite the world's nodes show (pictures, and the faces, icons and badges of buttons),
// hidden ones too, once each, by its nearest node's distance from `from`.
std::vector<std::string> sprites_nearest_first(const World& world, Vec2 from);

// The same from the middle of `shown`, but the sprites of the nodes standing there (the screen the
// camera looks at, what its logo hides included) come first, the biggest picture first: any of
// them not made ahead is made by that screen's first frame, and a big one, a long task by itself
// on a slow phone, must not come there with others.
std::vector<std::string> sprites_for_start(const World& world, Area shown, const SpriteLibrary& sprites);

// The labels standing within `shown`, hidden ones too, that are drawn at their own size (none
// that is made smaller to fit): the words that screen will show.
std::vector<Handle> labels_within(const World& world, Area shown);

}  // namespace sortie
