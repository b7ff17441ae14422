// Picture and sprite references, checked against the files and the sprite library.
#include "engine/asset_references.h"

#include <filesystem>

#include "engine/content_error.h"

namespace sortie {

void check_pictures(const SpriteLibrary& sprites, const std::string& pictures_dir) {
    for (const auto& [name, def] : sprites.all()) {
        for (const auto& [anim, a] : def.animations) {
            for (std::size_t i = 0; i < a.frames.size(); ++i) {
                const std::string path = pictures_dir + a.frames[i];
                if (std::filesystem::is_regular_file(path)) continue;
                const TextPlace at = i < a.frames_at.size() ? a.frames_at[i] : TextPlace{};
                throw ContentError(sprites.path(), at.line, at.column,
                                   "missing asset: " + path + ", which the sprite '" + name + "' shows in '" + anim + "'");
            }
        }
    }
}

void check_prefab_sprites(const PrefabLibrary& prefabs, const SpriteLibrary& sprites) {
    for (const auto& [name, def] : prefabs.all()) {
        const SpriteDef* sprite = sprites.find(def.sprite);
        if (!sprite) {
            throw ContentError(prefabs.path(), def.sprite_at.line, def.sprite_at.column,
                               "no sprite '" + def.sprite + "' in " + sprites.path() + ", which the prefab '" + name + "' draws");
        }
        if (!sprite->animations.count(def.anim)) {
            throw ContentError(prefabs.path(), def.anim_at.line, def.anim_at.column,
                               "the sprite '" + def.sprite + "' in " + sprites.path() + " has no animation '" + def.anim +
                                   "', which the prefab '" + name + "' plays");
        }
    }
}

}  // namespace sortie
