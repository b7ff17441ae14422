// The game's window and its renderer.
#include "sdl/game_window.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/console.h"
#include "hooks/page_hooks.h"
#include "sdl/render_choice.h"
#include "shell/game_view.h"

namespace sortie {
namespace {

SDL_Window* open_window() {
    SDL_Rect usable{0, 0, 1280, 720};
    SDL_GetDisplayUsableBounds(0, &usable);
    // A portrait phone screen, as tall as the desktop comfortably allows, of exactly the view's
    // 9:16 shape: the view then fills the window with no bars beside it to clear each frame.
    const int h = std::clamp(static_cast<int>(usable.h * 0.9), 480, 1280) / 16 * 16;
    const int w = static_cast<int>(std::lround(h * kViewSize.x / kViewSize.y));
    // A browser tab's canvas is drawn with WebGL: opened for it at once, it is not made again
    // when the renderer comes.
    const Uint32 gl = page::window_is_a_tab() ? SDL_WINDOW_OPENGL : 0;
    return SDL_CreateWindow("Sortie", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | gl);
}

}  // namespace

GameWindow::GameWindow(const std::string& assets, StartupTimer& timer) : timer_(timer) {
    window = open_window();
    if (!window) {
        tell_console(std::string("cannot open a window: ") + SDL_GetError());
        return;
    }
    // A tab shows the page's own icon.
    if (page::window_is_a_tab()) return;
    if (SDL_RWops* rw = SDL_RWFromFile((assets + "icon.svg").c_str(), "rb")) {
        if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
        SDL_RWclose(rw);
    }
}

bool GameWindow::make_renderer() {
    const RendererChoice choice = create_renderer(window);
    renderer = choice.renderer;
    if (!renderer) {
        tell_console(std::string("cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    timer_.mark(("window open, renderer " + std::string(info.name ? info.name : "?") + " (" + choice.why + ")").c_str());
    return true;
}

GameWindow::~GameWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
}

void GameWindow::toggle_fullscreen() {
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}


double output_scale(SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    return std::max(0.1, std::min(w / kViewSize.x, h / kViewSize.y));
}

}  // namespace sortie
