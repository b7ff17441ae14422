// Picture and sprite references, checked against the files and the sprite library.
#include "engine/asset_references.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/content_error.h"

namespace sortie {

namespace {

// Whether the file's last kilobyte holds the closing tag of an SVG picture.
bool ends_an_svg(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    std::string tail;
    if (std::fseek(in, 0, SEEK_END) == 0) {
        const long size = std::ftell(in);
        const long from = std::max(0L, size - 1024);
        if (size > 0 && std::fseek(in, from, SEEK_SET) == 0) {
            tail.resize(static_cast<std::size_t>(size - from));
            tail.resize(std::fread(tail.data(), 1, tail.size(), in));
        }
    }
    std::fclose(in);
    return tail.find("</svg>") != std::string::npos;
}

}  // namespace

void check_pictures(const SpriteLibrary& sprites, const std::string& pictures_dir) {
    for (const auto& [name, def] : sprites.all()) {
        for (const auto& [anim, a] : def.animations) {
            for (std::size_t i = 0; i < a.frames.size(); ++i) {
                const std::string path = pictures_dir + a.frames[i];
                const TextPlace at = i < a.frames_at.size() ? a.frames_at[i] : TextPlace{};
                const std::string shown_by = ", which the sprite '" + name + "' shows in '" + anim + "'";
                if (!std::filesystem::is_regular_file(path)) throw ContentError(sprites.path(), at.line, at.column, "missing asset: " + path + shown_by);
                // The SVG reader draws what it has of a file cut short, or of random bytes, without
                // a word: a whole picture ends with its closing tag. (A look at the end is enough.)
                if (path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0 && !ends_an_svg(path)) {
                    throw ContentError(sprites.path(), at.line, at.column, "damaged asset: " + path + " is cut short (no </svg>)" + shown_by);
                }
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
