// The scene is built once, headless and away from any window, to learn what it draws.
#include "sdl/asset_checks.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "engine/content_error.h"
#include "shell/game.h"

namespace sortie {
namespace {

class NoStorage : public Storage {
public:
    bool exists(const std::string&) const override { return false; }
    std::optional<std::string> read(const std::string&, std::string*) const override { return std::nullopt; }
    Outcome update(const std::string&, const Merge&, std::string*) override { return Outcome::Failed; }
    bool rename(const std::string&, const std::string&) override { return false; }
};

class NoBrowser : public Browser {
public:
    void open_url(const std::string&) override {}
};

// The node's place in the scene below its root, as "bomber/sprite".
std::string path_of(const Node& node) {
    std::string path = node.name;
    for (const Node* n = node.parent; n && n->parent; n = n->parent) path = n->name + "/" + path;
    return path;
}

}  // namespace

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

void check_sprites_drawn(const SpriteLibrary& sprites, const PrefabLibrary& prefabs, const std::string& sprites_path) {
    // The scene's nodes are the game's code: no line of a file names what they draw.
    auto need = [&](const std::string& sprite, const std::string& anim, const std::string& drawn_by) {
        const SpriteDef* def = sprites.find(sprite);
        if (!def) throw ContentError(sprites_path, 0, 0, "damaged asset: " + sprites_path + ": no sprite '" + sprite + "', which " + drawn_by + " draws");
        if (!anim.empty() && !def->animations.count(anim)) {
            throw ContentError(sprites_path, 0, 0, "damaged asset: " + sprites_path + ": sprite '" + sprite + "' has no animation '" + anim +
                                                       "', which " + drawn_by + " plays");
        }
    };
    // A prefab's sprite and animation are named on its line of prefabs.json.
    auto prefab_needs = [&](const PrefabDef& def) {
        const SpriteDef* sprite = sprites.find(def.sprite);
        if (!sprite) {
            throw ContentError(prefabs.path(), def.sprite_at.line, def.sprite_at.column,
                               "no sprite '" + def.sprite + "' in " + sprites_path + ", which the prefab '" + def.name + "' draws");
        }
        if (!sprite->animations.count(def.anim)) {
            throw ContentError(prefabs.path(), def.anim_at.line, def.anim_at.column,
                               "the sprite '" + def.sprite + "' in " + sprites_path + " has no animation '" + def.anim +
                                   "', which the prefab '" + def.name + "' plays");
        }
    };
    NoStorage storage;
    NoBrowser browser;
    Game game(Services{storage, browser, prefabs}, 1);
    game.world.visit([&](const Node& node) {
        const std::string who = "the node '" + path_of(node) + "'";
        if (node.kind() == NodeKind::Sprite) {
            const auto& s = static_cast<const Sprite&>(node);
            need(s.sprite, s.anim, who);
        } else if (node.kind() == NodeKind::Button || node.kind() == NodeKind::Switch) {
            const auto& b = static_cast<const Button&>(node);
            const bool is_switch = node.kind() == NodeKind::Switch;
            need(b.sprite, is_switch ? "on" : "normal", who);
            need(b.sprite, is_switch ? "off" : "pressed", who);
            if (!b.icon.empty()) need(b.icon, "normal", who);
        }
    });
    for (const char* name : Main2D::kPrefabNames) {
        const PrefabDef* def = prefabs.find(name);
        if (def) prefab_needs(*def);
    }
}

void check_font(const std::string& font_path) {
    TTF_Font* font = TTF_OpenFont(font_path.c_str(), 16);
    if (!font) throw ContentError(font_path, 0, 0, "damaged asset: " + font_path + ": " + TTF_GetError());
    TTF_CloseFont(font);
}

}  // namespace sortie
