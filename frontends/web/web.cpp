// The browser build's hooks: saving to IndexedDB, and the state the page can read.
#include "web/web.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "flight/collision_layers.h"
#include "shell/game.h"
#include "shell/game_view.h"

namespace sortie::web {
namespace {

const GameView* shown_game = nullptr;
const bool* shown_paused = nullptr;
std::vector<double> recent_passes;  // milliseconds, the last few hundred passes of the loop in flight
std::size_t next_pass = 0;

Game* test_game = nullptr;
std::string page_buffer;  // a stored file's bytes, as the page hands them over
SyncedStorage* page_storage = nullptr;  // the one the page's transactions settle with

}  // namespace

SyncedStorage::SyncedStorage(std::string folder) : FolderStorage(std::move(folder)) { page_storage = this; }

SyncedStorage::~SyncedStorage() {
    if (page_storage == this) page_storage = nullptr;
}

void SyncedStorage::ask_page_to_store(const std::string& name) {
    // The page runs one transaction at a time, and one more after it for what came meanwhile.
    EM_ASM({
        if (Module.sortieStore) Module.sortieStore(UTF8ToString($0));
    }, name.c_str());
}

Storage::Outcome SyncedStorage::update(const std::string& name, const Merge& merge, std::string* why, std::string* text) {
    // The folder first, so that the game reads its own save at once; the store whatever it holds.
    const Outcome outcome = FolderStorage::update(name, merge, why, text);
    if (outcome == Outcome::Failed) return outcome;
    merges_[name].push_back(merge);
    ask_page_to_store(name);
    return outcome;
}

bool SyncedStorage::rename(const std::string& from, const std::string& to) {
    const std::optional<std::string> held = read(from);
    if (!FolderStorage::rename(from, to)) return false;
    gone_[from] = held;
    ask_page_to_store(to);
    ask_page_to_store(from);
    return true;
}

bool SyncedStorage::settle(const std::string& name, const std::optional<std::string>& stored) {
    if (const auto gone = gone_.find(name); gone != gone_.end()) {
        // Renamed away here: dropped from the store only if no other tab has stored anew since.
        const bool same = gone->second == stored;
        gone_.erase(gone);
        if (!same) return false;
    }
    const auto waiting = merges_.find(name);
    if (waiting == merges_.end()) return true;
    std::optional<std::string> merged = stored;
    for (const Merge& merge : waiting->second) merged = merge(merged);
    merges_.erase(waiting);
    const std::string text = *merged;
    FolderStorage::update(name, [text](const std::optional<std::string>&) { return text; });
    return true;
}

void attach(const GameView* view, const bool* paused) {
    shown_game = view;
    shown_paused = paused;
}

void attach_game(Game* game) { test_game = game; }

void detach() {
    attach(nullptr, nullptr);
    attach_game(nullptr);
}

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

bool prefers_reduced_motion() {
    return EM_ASM_INT({
        return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
    }) != 0;
}

void vibrate(int milliseconds) {
    // Browsers allow it only after the page has been touched, and some never: a refusal is
    // silent, and so is a browser without it.
    EM_ASM({
        try {
            if (navigator.vibrate) navigator.vibrate($0);
            Module.sortieVibrations = (Module.sortieVibrations || 0) + 1;
        } catch (e) {
        }
    }, milliseconds);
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

// A buffer the page fills with a stored file's bytes before it calls sortie_settle.
EMSCRIPTEN_KEEPALIVE char* sortie_buffer(int size) {
    sortie::web::page_buffer.assign(static_cast<std::size_t>(std::max(size, 0)), '\0');
    return sortie::web::page_buffer.data();
}

// Called by the page inside its IndexedDB transaction on one file: the buffer holds the file's
// name (`name_length` bytes) and then what is stored (`length` bytes; `stored` 0 when nothing
// is). 1: the store takes the folder's file.
EMSCRIPTEN_KEEPALIVE int sortie_settle(int name_length, int stored, int length) {
    using sortie::web::page_buffer;
    if (!sortie::web::page_storage || name_length < 0 || length < 0 ||
        page_buffer.size() < static_cast<std::size_t>(name_length) + static_cast<std::size_t>(length)) {
        return 0;
    }
    const std::string name = page_buffer.substr(0, static_cast<std::size_t>(name_length));
    std::optional<std::string> text;
    if (stored) text = page_buffer.substr(static_cast<std::size_t>(name_length), static_cast<std::size_t>(length));
    return sortie::web::page_storage->settle(name, text) ? 1 : 0;
}

// Called by the page when another tab has stored, and the folder holds what it stored.
EMSCRIPTEN_KEEPALIVE void sortie_stored_elsewhere() {
    if (sortie::web::page_storage) sortie::web::page_storage->note_outside_change();
}

// Test aids for the page's end-to-end tests and probes, as the simulator has its own:
// "invulnerable" (N 1 or 0: nothing is solid to the aircraft), "cleared" (mission N's progress,
// made as its pass makes it), "scored" (a survival run ending with score N), "sound" and "music"
// (a press of that switch, where the shown screen has it). 1 when done. Nothing a player meets
// calls them.
EMSCRIPTEN_KEEPALIVE int sortie_test_aid(const char* what, int n) {
    sortie::Game* game = sortie::web::test_game;
    if (!game) return 0;
    const std::string aid = what;
    if (aid == "invulnerable") {
        game->main.bomber->mask = n ? 0 : sortie::kSolidToAircraft;
    } else if (aid == "cleared") {
        game->main.flight_host().mission_passing(n);
        game->main.flight_host().mission_cleared(n);
    } else if (aid == "scored") {
        game->main.flight_host().survival_scored(n);
    } else if (aid == "sound" || aid == "music") {
        return game->apply(sortie::Input{sortie::Input::Kind::Press, aid}) ? 1 : 0;
    } else {
        return 0;
    }
    return 1;
}

}  // extern "C"
