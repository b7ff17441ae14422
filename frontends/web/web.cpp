// The browser build's hooks: saving to IndexedDB, and the state the page can read.
#include "web/web.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/game.h"

namespace sortie::web {
namespace {

const Game* shown_game = nullptr;
const bool* shown_paused = nullptr;
std::vector<double> recent_passes;   // milliseconds, the last few hundred passes of the loop
std::size_t next_pass = 0;

// The in-memory folder is copied to IndexedDB in the background; a save is small, so one copy
// per write is cheap, and a copy started while another runs is queued behind it by the page.
void sync_to_browser() {
    EM_ASM({
        if (Module.sortieSync) Module.sortieSync();
    });
}

const char* screen_name(Screen s) {
    switch (s) {
    case Screen::Title: return "title";
    case Screen::MainMenu: return "main_menu";
    case Screen::MissionSelect: return "mission_select";
    case Screen::None: break;
    }
    return "none";
}

}  // namespace

Storage::Outcome SyncedStorage::update(const std::string& name, const Merge& merge, std::string* why) {
    const Outcome outcome = FolderStorage::update(name, merge, why);
    if (outcome == Outcome::Written) sync_to_browser();
    return outcome;
}

bool SyncedStorage::rename(const std::string& from, const std::string& to) {
    const bool ok = FolderStorage::rename(from, to);
    if (ok) sync_to_browser();
    return ok;
}

void attach(const Game* game, const bool* paused) {
    shown_game = game;
    shown_paused = paused;
}

void detach() { attach(nullptr, nullptr); }

void note_pass(double milliseconds) {
    constexpr std::size_t kKept = 600;  // ten seconds at 60 frames a second
    if (recent_passes.size() < kKept) recent_passes.push_back(milliseconds);
    else recent_passes[next_pass++ % kKept] = milliseconds;
}

bool held_by_page() {
    return EM_ASM_INT({ return Module.sortieHeld ? 1 : 0; }) != 0;
}

}  // namespace sortie::web

extern "C" {

// The folder the page mounts IndexedDB on: the same one the game's storage is given.
EMSCRIPTEN_KEEPALIVE const char* sortie_data_folder() {
    static std::string folder = [] {
        char* pref = SDL_GetPrefPath("", "sortie");
        std::string dir = pref ? pref : "";
        SDL_free(pref);
        return dir;
    }();
    return folder.c_str();
}

// The game's state as JSON, for the page and its end-to-end test; "{}" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* sortie_state() {
    using sortie::web::shown_game;
    static std::string text;
    if (!shown_game) return "{}";
    const auto& main = shown_game->main;
    nlohmann::json controls = nlohmann::json::object();
    const auto shown = main.screen_shown();
    for (const sortie::Button* b : main.controls) {
        if (b->screen != static_cast<int>(shown) || !b->visible_in_tree()) continue;
        // Places in the logical 720x1280 view, where a finger would press them.
        const auto at = main.bomber->camera->to_screen(b->global_position());
        controls[b->control] = {at.x, at.y};
    }
    const auto aircraft = main.bomber->global_position();
    text = nlohmann::json{
        {"screen", sortie::web::screen_name(shown)},
        {"logo", main.logo != nullptr},
        {"flying", main.bomber->flag == 1},
        {"aircraft", {aircraft.x, aircraft.y}},
        {"tick", shown_game->world.scheduler.now()},
        {"paused", (sortie::web::shown_paused && *sortie::web::shown_paused) || shown_game->holding()},
        {"pause_text", main.pause_card->visible ? main.pause_title->text + " " + main.pause_hint->text : ""},
        {"held", sortie::web::held_by_page()},
        {"loaded", main.loaded},
        {"cleared", main.llc},
        {"music", main.musicsound},
        {"sound", main.gamesound},
        {"controls", controls},
        {"pass_ms", [] {
             std::vector<double> sorted = sortie::web::recent_passes;
             std::sort(sorted.begin(), sorted.end());
             if (sorted.empty()) return nlohmann::json::array();
             return nlohmann::json::array({sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.size()});
         }()},
    }.dump();
    return text.c_str();
}

}  // extern "C"
