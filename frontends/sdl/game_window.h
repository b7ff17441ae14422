// The game's window: a portrait phone's shape on the desktop, its icon, and the renderer that
// draws the game's logical view into it.
#pragma once

#include <string>

#include <SDL.h>

#include "sdl/startup_timer.h"

namespace sortie {

class GameWindow {
public:
    GameWindow(const std::string& assets, StartupTimer& timer);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();
    // False when the window or its renderer could not be made (told on stderr).
    bool ok() const { return renderer != nullptr; }
    // Full screen, or back to a window.
    void toggle_fullscreen();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// The renderer's pixels per logical view pixel.
double output_scale(SDL_Renderer* renderer);

}  // namespace sortie
