// Event translation: SDL's finger, mouse, key and gamepad events as the engine's plain input
// events. It knows the window's view and nothing of what the game makes of a touch or a key.
#pragma once

#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/input_events.h"
#include "engine/vec2.h"

namespace sortie {

class EventTranslation {
public:
    EventTranslation() = default;
    EventTranslation(const EventTranslation&) = delete;
    EventTranslation& operator=(const EventTranslation&) = delete;
    ~EventTranslation();

    // The input event `event` is, if it is one; a gamepad plugged in is opened on the way.
    std::optional<InputEvent> translate(const SDL_Event& event);

    // Where the view stands in the window, in the window's own units (SDL's mouse places):
    // the window's size, and the view's top-left corner and size in it; the HUD band's rows,
    // `band_rows` high, stand at the window's top instead, as they are drawn. Until told, the
    // window is the view.
    void place_view(Vec2 window, Vec2 view_corner, Vec2 view_size, double band_rows = 0);

private:
    // A place in the window, in its units, as a place in the view's logical pixels.
    Vec2 in_view(Vec2 in_window) const;
    Vec2 window_{720, 1280};
    Vec2 view_corner_;
    Vec2 view_size_{720, 1280};
    double band_rows_ = 0;
    std::vector<SDL_GameController*> pads_;
};

}  // namespace sortie
