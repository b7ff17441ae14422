// The game's window: a portrait phone's shape on the desktop, its icon, and the renderer that
// draws the game's logical view into it.
#pragma once

#include <string>

#include <SDL.h>

#include "sdl/startup_timer.h"

namespace sortie {

class GameWindow {
public:
    // Opens the window; its renderer comes with make_renderer, a step of its own.
    GameWindow(const std::string& assets, StartupTimer& timer);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();
    // False when the window could not be opened (told on stderr).
    bool opened() const { return window != nullptr; }
    // Makes the renderer that draws in the window; false when none can be had (told on stderr).
    bool make_renderer();
    // False when the window or its renderer could not be made.
    bool ok() const { return renderer != nullptr; }
    // Full screen, or back to a window.
    void toggle_fullscreen();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

private:
    StartupTimer& timer_;
};

// The renderer's pixels per logical view pixel.
double output_scale(SDL_Renderer* renderer);

}  // namespace sortie
