// Input events: what the player's fingers, mouse, keys and gamepad did, as plain facts in the
// view's own pixels. Front ends make them from their platform's events; what they mean (a tap, a
// press, which control) is for the game to decide.
#pragma once

#include <cstdint>
#include <variant>

#include "engine/vec2.h"

namespace sortie {

// A finger or the mouse's main button going down or up.
struct PointerEvent {
    static constexpr std::int64_t kMouse = -1;   // the mouse is one pointer of its own
    enum class Action { Down, Up };
    Action action = Action::Down;
    std::int64_t pointer = kMouse;   // which finger, so that two fingers are told apart
    Vec2 at;                         // logical view pixels from the view's top-left corner
};

// The keys the game listens to. Back is a phone's back key (or a browser's back gesture); P is
// the desktop's pause key.
enum class Key { Space, Up, Down, Left, Right, Tab, Enter, Escape, Back, P };

// A key going down (its auto-repeats are not events).
struct KeyEvent {
    Key key = Key::Space;
    bool shift = false;   // held with Shift
};

enum class PadButton { A, B, Start, Back, Up, Down, Left, Right };

// A gamepad button going down.
struct PadButtonEvent {
    PadButton button = PadButton::A;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, PadButtonEvent>;

}  // namespace sortie
