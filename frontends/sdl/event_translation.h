// Event translation: SDL's finger, mouse, key and gamepad events as the engine's plain input
// events. It knows the window's view and nothing of what the game makes of a touch or a key.
#pragma once

#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/input_events.h"

namespace sortie {

class EventTranslation {
public:
    EventTranslation() = default;
    EventTranslation(const EventTranslation&) = delete;
    EventTranslation& operator=(const EventTranslation&) = delete;
    ~EventTranslation();

    // The input event `event` is, if it is one; a gamepad plugged in is opened on the way.
    std::optional<InputEvent> translate(const SDL_Event& event);

private:
    std::vector<SDL_GameController*> pads_;
};

}  // namespace sortie
