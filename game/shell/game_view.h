// GameView: what a front end draws and plays of a running game, and what a page reads of it.
// Front ends reach the game's scene only through this; they drive it through Game's own calls
// (ticks, input events, the window's focus).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/widgets.h"
#include "engine/world.h"
#include "shell/view.h"   // kViewSize: the logical view a front end draws and reads touches in

namespace sortie {

class Game;

class GameView {
public:
    explicit GameView(const Game& game);

    // The scene to draw; its audio players are what plays.
    const World& world() const;
    // The view the scene is drawn through.
    const Camera& camera() const;
    // The button the focus ring is on, if it shows.
    const Button* focus() const;
    // The logo shows once, at start-up: after it its pictures are never drawn again.
    bool logo_shown() const;
    // The pictures a flight draws, for a front end to ready while a menu stands still.
    const std::vector<std::string>& flight_sprites() const { return flight_sprites_; }
    // The words a mission's flight shows beside the aircraft and on its cards, and those mission
    // select shows anew after a crash, each with the size and colour they are shown in, for a
    // front end to ready their letters on the menus.
    struct FlightWords {
        int size = 0;
        Color color;
        std::string text;  // every letter that may be shown so
    };
    const std::vector<FlightWords>& flight_words() const { return flight_words_; }
    // The controls a finger can press now, each at its place in the view's logical pixels.
    std::vector<std::pair<const Button*, Vec2>> controls_in_view() const;
    // Bursts and crashes begun so far, each a jolt a phone may feel.
    int jolts() const;
    // Whether the game's sound switch is on (a phone stays still when it is off).
    bool game_sound_on() const;
    // The game's state as the page and its end-to-end test read it.
    nlohmann::json summary() const;

    // ---- a crash's replay ("watch") ---------------------------------------------------------
    // Whether a flight's view is shown: frames worth keeping for a replay.
    bool flight_shown() const;
    Tick tick() const;
    // While the replay is on: how many of its ticks have been shown, and what hit the aircraft.
    struct Watch {
        int shown = 0;        // 0 to watch_ticks
        int watch_ticks = 0;  // the replay's length; it shows `watched_ticks` at half speed
        int watched_ticks = 0;
        Tick crash_tick = 0;
        Vec2 centre, half, velocity;  // the hitter's box and motion at the crash
    };
    std::optional<Watch> watch() const;

    // The zoom of a flight's widest view: the renderer readies its pictures at that size.
    static double outmost_zoom();
    // The prefabs a flight makes objects of.
    std::vector<std::string> flight_prefabs() const;
    // The prefabs of the terrain tiles, of which the ground strip is drawn.
    std::vector<std::string> tile_prefabs() const;

private:
    const Game& game_;
    std::vector<std::string> flight_sprites_;
    std::vector<FlightWords> flight_words_;
};

}  // namespace sortie
