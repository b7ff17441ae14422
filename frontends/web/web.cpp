// The browser build's hooks: saving to IndexedDB, and the state the page can read.
#include "web/web.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/game_view.h"

namespace sortie::web {
namespace {

const GameView* shown_game = nullptr;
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

void attach(const GameView* view, const bool* paused) {
    shown_game = view;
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

void note_flight(bool flying) {
    static bool told = false;
    if (flying == told) return;
    told = flying;
    EM_ASM({ if (Module.sortieFlight) Module.sortieFlight(!!$0); }, flying);
}

bool back_asked() {
    return EM_ASM_INT({
        const asked = Module.sortieBack ? 1 : 0;
        Module.sortieBack = false;
        return asked;
    }) != 0;
}

bool late_files_mounted() {
    return EM_ASM_INT({ return Module.sortieLateMounted ? 1 : 0; }) != 0;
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
    nlohmann::json state = shown_game->summary();
    if (sortie::web::shown_paused && *sortie::web::shown_paused) state["paused"] = true;
    state["held"] = sortie::web::held_by_page();
    state["pass_ms"] = [] {
        std::vector<double> sorted = sortie::web::recent_passes;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.empty()) return nlohmann::json::array();
        return nlohmann::json::array({sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.size()});
    }();
    text = state.dump();
    return text.c_str();
}

}  // extern "C"
