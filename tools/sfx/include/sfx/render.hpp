// Mixes a recipe down to finished samples in [-1, 1].
#pragma once

#include <vector>

#include "sfx/recipe.hpp"

namespace sfx {

std::vector<double> render(const Recipe& recipe);

// The stretch of a rendered sound that its recipe keeps (all of it without 'keep'), ending on
// silence; the game plays it as if the whole sound were there, from keep_from on.
std::vector<double> kept_stretch(const Recipe& recipe, const std::vector<double>& samples);

}  // namespace sfx
