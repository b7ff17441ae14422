// The page hooks in the browser: the page owns the loop, keeps the save in its own store, holds
// the game still under its cards, and brings every sound as a second download.
#include "hooks/page_hooks.h"

#include <emscripten.h>

#include "web/web.h"

namespace sortie::page {

std::unique_ptr<Storage> storage(const std::string& folder) { return std::make_unique<web::SyncedStorage>(folder); }

void then(const std::function<void()>& rest) {
    static std::function<void()> next;   // the browser calls it long after this call is left
    next = rest;
    emscripten_async_call([](void*) {
        const std::function<void()> step = std::move(next);
        step();
    }, nullptr, 0);
    emscripten_exit_with_live_runtime();
}

void run_passes(Game& game, const GameView& view, const bool& paused, const std::function<bool()>& pass) {
    static std::function<bool()> the_pass;   // the browser calls it long after this call is left
    the_pass = pass;
    web::attach(&view, &paused);
    web::attach_game(&game);
    // The page takes its loading card away: the game's loop is set up.
    EM_ASM({ if (Module.sortieStarted) Module.sortieStarted(); });
    emscripten_set_main_loop([] {
        if (!the_pass()) emscripten_cancel_main_loop();
    }, 0, 1);
    web::detach();
}

bool paces_passes() { return true; }
void note_pass(double milliseconds) { web::note_pass(milliseconds); }
bool window_is_a_tab() { return true; }
bool held() { return web::held_by_page(); }
bool back_asked() { return web::back_asked(); }
void note_flight(bool flying) { web::note_flight(flying); }
bool prefers_reduced_motion() { return web::prefers_reduced_motion(); }
void vibrate(int milliseconds) { web::vibrate(milliseconds); }
// The title and the menus play no sound of their own: the effects and the music come while the
// logo plays, after what the title needs.
bool arrives_late(const std::string&) { return true; }
bool late_files_mounted() { return web::late_files_mounted(); }

}  // namespace sortie::page
