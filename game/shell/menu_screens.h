// MenuScreens: the menu screens and the flight's own controls as the scene built them: which
// screen is shown, which controls a player can press now and what each press does, and what the
// screens show of the player's progress (the tiles' shading and kept phases, the high score,
// mission select's retry).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/widgets.h"
#include "shell/screens.h"

namespace sortie {

class Main2D;

class MenuScreens {
public:
    explicit MenuScreens(Main2D& main) : main_(main) {}

    // What answers now: no screen while a run is under way, even when its closing sequence
    // stands the aircraft at a menu place (a crash at the end of mission 1 follows its pass there).
    Screen screen_shown() const;
    // The menu screen whose place the aircraft stands at, if any.
    Screen screen_at_aircraft() const;
    // The controls a player can press now: the shown screen's visible ones; in a flight, its
    // pause button or the pause card's controls.
    std::vector<Button*> controls_shown() const;
    // Presses the named control if it is shown; false when it is not there.
    bool press(const std::string& control);

    // Where a control stands in the view's logical pixels, and its size there: the flight's
    // controls ride the camera at their own size, the menus' are seen through its zoom.
    Vec2 place_in_view(const Node& control) const;
    Vec2 size_in_view(const Button& control) const;

    // The mission tiles shaded open or locked for `cleared` missions, with their badges.
    void level_buttons_modulate(double cleared);
    // Each mission tile's line: how far its kept checkpoint has got.
    void show_checkpoints();
    // The main menu's survival high score under its title.
    void show_high_score();
    // Mission `k` is offered again (and its crash to watch, if `watch`); or nothing is.
    void offer_retry(int k, bool watch);
    // The pause card's part that the menus show; the game holds the world still (shell/pause.cpp).
    void show_pause_controls(bool offered);

    // ---- the controls, as the scene built them -------------------------------------------------
    Node* menus = nullptr;           // every menu screen's pictures and controls
    Node* title_card = nullptr;      // the title picture and name, shown once the logo is gone
    Sprite* logo = nullptr;
    Switch* music_switch = nullptr;
    Switch* sound_switch = nullptr;
    std::vector<Button*> mission_buttons;  // one tile per mission, mission 1 first
    std::vector<Label*> checkpoint_lines;  // under each tile: its kept phase
    Button* retry_button = nullptr;  // on mission select after a crash or a quit
    Button* watch_button = nullptr;  // beside it after a crash: the last seconds again
    Button* pause_button = nullptr;  // in a flight's top-right corner
    Node* pause_card = nullptr;      // over the whole screen while the game is paused
    Label* pause_title = nullptr;    // "Paused", then the count-in
    Label* pause_hint = nullptr;     // what to do to go on
    Node* pause_controls = nullptr;  // the pause card's buttons and switches
    Switch* pause_music = nullptr;   // the pause card's copies of the two sound switches
    Switch* pause_sound = nullptr;
    std::vector<Button*> controls;   // every pressable control, switches included
    std::map<const Button*, Screen> control_screens;  // the menu screen each control is on

    bool paused = false;          // the game holds the world still for a pause
    bool pause_offered = false;   // the pause card offers go on, quit and the sound switches

private:
    Main2D& main_;
};

}  // namespace sortie
