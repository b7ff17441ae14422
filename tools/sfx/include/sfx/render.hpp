// Mixes a recipe down to finished samples in [-1, 1].
#pragma once

#include <vector>

#include "sfx/recipe.hpp"

namespace sfx {

std::vector<double> render(const Recipe& recipe);

}  // namespace sfx
