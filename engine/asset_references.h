// Checks of the references between the definition files and the pictures, made at load by every
// program that draws or measures the pictures: a fault is reported at the line that refers.
#pragma once

#include <string>

#include "engine/prefab_library.h"
#include "engine/sprite_library.h"

namespace sortie {

// Throws ContentError ("missing asset: PATH, ...") at the line of sprites.json that names the
// first picture not in `pictures_dir`.
void check_pictures(const SpriteLibrary& sprites, const std::string& pictures_dir);

// Throws ContentError at the line of prefabs.json of the first prefab whose sprite, or its
// animation, `sprites` lacks.
void check_prefab_sprites(const PrefabLibrary& prefabs, const SpriteLibrary& sprites);

}  // namespace sortie
