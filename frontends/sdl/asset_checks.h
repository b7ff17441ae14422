// Load-time checks of what the window will draw, so that bad content stops the game at start
// with a message naming the file and the thing, never as a crash or an invisible aircraft.
#pragma once

#include <string>

#include "engine/prefab_library.h"
#include "engine/sprite_library.h"
#include "engine/word_table.h"
#include "flight/spawn_table.h"
#include "missions/mission_library.h"

namespace sortie {

// Throws ContentError naming the sprite (or animation) that a node of the game's scene, or a
// prefab (at its line of prefabs.json), draws but the sprite library lacks; the scene is built
// with every mission's tile.
void check_sprites_drawn(const SpriteLibrary& sprites, const PrefabLibrary& prefabs, const SpawnTable& spawns,
                         const MissionLibrary& missions, const WordTable& words,
                         const std::string& sprites_path);

// Throws ContentError when the window's icon is missing, is no regular file, or does not draw.
void check_icon(const std::string& icon_path);

// Throws ContentError when the font file cannot be opened as a font.
void check_font(const std::string& font_path);

}  // namespace sortie
