// Controls: reads the front ends' plain events as the game's input.
//
// During a flight any touch, click, Space, Up or gamepad A is the tap control, but for a finger
// or click on the pause button; Esc, P, Start or a back key pause. On a menu screen, and on the
// pause card, a finger or the mouse presses the button it is lifted from; Tab, the arrow keys and
// the D-pad move a focus ring between the buttons shown, Enter or A presses it, Esc or B goes
// back (on the pause card: goes on).
// Events are read as they come, between ticks; what they make waits in the game's queue.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/input_events.h"
#include "engine/widgets.h"

namespace sortie {

class Game;

class Controls {
public:
    explicit Controls(Game& game) : game_(game) {}

    // Reads one event.
    void handle(const InputEvent& event);

    // The button the focus ring is on, when the keyboard or a gamepad was used last.
    const Button* focus() const;
    // Puts the focus ring on `control`, shown: a control the player is most likely to want next.
    void focus_on(const std::string& control);

private:
    void handle(const PointerEvent& event);
    void handle(const KeyEvent& event);
    void handle(const PadButtonEvent& event);
    std::vector<Button*> buttons_shown() const;
    Button* button_at(Vec2 in_view) const;
    void pointer_down(Vec2 in_view, std::int64_t pointer);
    void pointer_up(Vec2 in_view, std::int64_t pointer);
    void move_focus(int step);
    void press_focus();
    void tap();
    void press(const std::string& control);
    // Esc and the back keys: the pause card goes on, a flight pauses, a menu goes back.
    void pause_or_back();
    bool flying() const;     // a flight's view, the pause card aside
    bool on_card() const;    // the pause card offers its controls

    Game& game_;
    std::map<std::int64_t, Button*> held_;   // button under each pointer
    std::string focus_;                      // control name of the focused button
    bool show_focus_ = false;
};

}  // namespace sortie
