// The game's content, read and checked: every file is looked for before anything is drawn.
#include "sdl/game_content.h"

#include <SDL.h>

#include <filesystem>

#include "engine/asset_references.h"
#include "engine/console.h"
#include "engine/content_error.h"
#include "engine/language.h"
#include "hooks/page_hooks.h"
#include "sdl/asset_checks.h"
#include "sdl/audio.h"
#include "sdl/crash_replay.h"
#include "sdl/font_path.h"
#include "shell/game.h"
#include "shell/shell_words.h"

namespace sortie {
namespace {

// Every picture and sound must be there before the window opens, but for those that come later.
void look_for_files(const SpriteLibrary& sprites, const std::string& assets) {
    check_pictures(sprites, assets + "sprites/");
    for (const char* sound : kSounds) {
        if (page::arrives_late(sound)) continue;
        const std::string path = assets + "sounds/" + sound + ".ogg";
        if (!std::filesystem::is_regular_file(path)) throw ContentError(path, 0, 0, "missing asset: " + path);
    }
}

}  // namespace

std::string assets_folder() {
    char* base = SDL_GetBasePath();
    const std::string exe_dir = base ? base : "./";
    SDL_free(base);
    for (const std::string& dir : {exe_dir + "assets/", exe_dir + "../share/sortie/assets/"}) {
        if (std::filesystem::exists(dir + "sprites.json")) return dir;
    }
    return exe_dir + "assets/";  // reported as missing when it is read
}

std::optional<Content> load_content(const std::string& assets) {
    std::optional<Content> c = load_libraries(assets);
    if (!c || !load_missions(*c) || !check_files(*c) || !load_words_and_check(*c)) return std::nullopt;
    return c;
}

std::optional<Content> load_libraries(const std::string& assets) {
    Content c;
    c.assets = assets;
    try {
        c.sprites = std::make_unique<SpriteLibrary>(SpriteLibrary::load(assets + "sprites.json"));
        c.sound_starts = read_sound_starts(assets);
        c.prefabs = std::make_unique<PrefabLibrary>(PrefabLibrary::load(assets + "prefabs.json"));
        c.spawn_table = std::make_unique<SpawnTable>(SpawnTable::load(assets + "spawns.json", *c.prefabs));
    } catch (const ContentError& e) {
        tell_console(e.what());
        return std::nullopt;
    }
    return c;
}

bool load_missions(Content& c) {
    try {
        c.language = choose_language(locale_variables(), languages_in(c.assets));
        c.missions = std::make_unique<MissionLibrary>(MissionLibrary::load(c.assets + "missions/", *c.spawn_table, c.language));
    } catch (const ContentError& e) {
        tell_console(e.what());
        return false;
    }
    return true;
}

bool check_files(const Content& c) {
    try {
        look_for_files(*c.sprites, c.assets);
    } catch (const ContentError& e) {
        tell_console(e.what());
        return false;
    }
    return true;
}

bool load_words_and_check(Content& c) {
    const std::string& assets = c.assets;
    try {
        c.words = std::make_unique<WordTable>(WordTable::load(assets, c.language));
        // Every word the game and the window show is asked for now, not first in a flight.
        check_game_words(*c.words);
        (void)CrashReplay{*c.words};
        // The scripts' needs first, since they can say which line needs a prefab that is not there.
        c.missions->check_prefabs(*c.spawn_table, *c.prefabs);
        Main2D::check_prefabs(*c.spawn_table, *c.prefabs, assets + "prefabs.json");
        check_sprites_drawn(*c.sprites, *c.prefabs, *c.spawn_table, *c.missions, *c.words, assets + "sprites.json");
        check_icon(assets + "icon.svg");
        c.font_path = find_font(assets);
        check_font(c.font_path);
    } catch (const ContentError& e) {
        tell_console(e.what());
        return false;
    }
    return true;
}

}  // namespace sortie
