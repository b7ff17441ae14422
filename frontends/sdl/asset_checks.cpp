// The scene is built once, headless and away from any window, to learn what it draws.
#include "sdl/asset_checks.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "engine/asset_references.h"
#include "engine/content_error.h"
#include "engine/small_file.h"
#include "shell/game.h"
#include "shell/game_view.h"

namespace sortie {
namespace {

class NoStorage : public Storage {
public:
    bool exists(const std::string&) const override { return false; }
    std::optional<std::string> read(const std::string&, std::string*) const override { return std::nullopt; }
    Outcome update(const std::string&, const Merge&, std::string*, std::string*) override { return Outcome::Failed; }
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

void check_sprites_drawn(const SpriteLibrary& sprites, const PrefabLibrary& prefabs, const SpawnTable& spawns,
                         const MissionLibrary& missions, const WordTable& words,
                         const std::string& sprites_path) {
    // The scene's nodes are the game's code: no line of a file names what they draw.
    auto need = [&](const std::string& sprite, const std::string& anim, const std::string& drawn_by) {
        const SpriteDef* def = sprites.find(sprite);
        if (!def) throw ContentError(sprites_path, 0, 0, "damaged asset: " + sprites_path + ": no sprite '" + sprite + "', which " + drawn_by + " draws");
        if (!anim.empty() && !def->animations.count(anim)) {
            throw ContentError(sprites_path, 0, 0, "damaged asset: " + sprites_path + ": sprite '" + sprite + "' has no animation '" + anim +
                                                       "', which " + drawn_by + " plays");
        }
    };
    NoStorage storage;
    NoBrowser browser;
    Game game(Services{storage, browser, prefabs, spawns, words, nullptr, &missions}, 1);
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
    check_prefab_sprites(prefabs, sprites);
}

void check_icon(const std::string& icon_path) {
    // A folder opens as a file that reads nothing, and the SVG reader does not survive it.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(icon_path, ec)) throw ContentError(icon_path, 0, 0, "missing asset: " + icon_path);
    std::string why;
    const std::optional<std::string> text = read_small_file(icon_path, std::size_t{1} << 20, &why);
    if (!text) throw ContentError(icon_path, 0, 0, "damaged asset: " + icon_path + ": " + why);
    // The SVG reader draws what it has of a file cut short, without a word.
    if (text->find("</svg>") == std::string::npos) throw ContentError(icon_path, 0, 0, "damaged asset: " + icon_path + ": cut short (no </svg>)");
    SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
    SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, 64, 64) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!icon) throw ContentError(icon_path, 0, 0, "damaged asset: " + icon_path + ": " + IMG_GetError());
    SDL_FreeSurface(icon);
}

void check_font(const std::string& font_path) {
    TTF_Font* font = TTF_OpenFont(font_path.c_str(), 16);
    if (!font) throw ContentError(font_path, 0, 0, "damaged asset: " + font_path + ": " + TTF_GetError());
    TTF_CloseFont(font);
}

}  // namespace sortie
