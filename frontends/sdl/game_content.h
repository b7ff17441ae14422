// The game's content: the pictures, prefabs, missions, font and sounds read from the assets
// folder and checked, all before the window opens, so that bad content stops the game at start.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefab_library.h"
#include "engine/sprite_library.h"
#include "engine/word_table.h"
#include "shell/game.h"   // the mission library, which Services hands the game

namespace sortie {

// The sounds the game plays, each assets/sounds/<name>.ogg.
inline constexpr const char* kSounds[] = {"up", "cruise", "wind", "crash", "explosion", "flak", "music1", "music2", "music3"};

struct Content {
    std::string assets;   // the folder, with a trailing slash
    std::unique_ptr<SpriteLibrary> sprites;
    std::unique_ptr<PrefabLibrary> prefabs;
    std::unique_ptr<SpawnTable> spawn_table;
    std::unique_ptr<MissionLibrary> missions;
    std::string language;     // the words' and narration's, chosen from the environment
    std::unique_ptr<WordTable> words;
    std::string font_path;
    std::map<std::string, double> sound_starts;   // where each sound's playing starts, in seconds
};

// The assets beside the executable in a build tree, or in share/sortie/ when installed.
std::string assets_folder();

// The content of `assets`, or nothing once the first fault in it is told on stderr.
std::optional<Content> load_content(const std::string& assets);

// The same in four steps, so that the browser's page can draw between them: the libraries
// (pictures, prefabs, spawns), the missions in the language chosen, the files they name looked
// for, then the words and the checks that span them all. Each is false once the first fault is
// told on stderr.
std::optional<Content> load_libraries(const std::string& assets);
bool load_missions(Content& content);
bool check_files(const Content& content);
bool load_words_and_check(Content& content);

}  // namespace sortie
