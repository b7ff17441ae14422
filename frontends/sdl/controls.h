// Controls: turns fingers, the mouse, keys and gamepad buttons into the game's input.
//
// During a flight any touch, click, Space, Up or gamepad A is the tap control. On a menu screen
// a finger or the mouse presses the button it is lifted from; Tab, the arrow keys and the D-pad
// move a focus ring between the screen's buttons, Enter or A presses it, Esc or B goes back.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "shell/game.h"

namespace sortie {

class Controls {
public:
    explicit Controls(Game& game) : game_(game) {}
    ~Controls();

    // Handles one SDL event; returns true when it was the game's input.
    bool handle(const SDL_Event& event);

    // The button the focus ring is on, when the keyboard or a gamepad was used last.
    const Button* focus() const;

private:
    std::vector<Button*> buttons_shown() const;
    Button* button_at(Vec2 logical) const;
    void pointer_down(Vec2 logical, SDL_FingerID finger);
    void pointer_up(Vec2 logical, SDL_FingerID finger);
    void move_focus(int step);
    void press_focus();
    void press(const std::string& control);
    bool flying() const;

    Game& game_;
    std::map<SDL_FingerID, Button*> held_;   // button under each finger (the mouse is finger -1)
    std::string focus_;                      // control name of the focused button
    bool show_focus_ = false;
    std::vector<SDL_GameController*> pads_;
};

}  // namespace sortie
