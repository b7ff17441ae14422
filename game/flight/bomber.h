// bomber: the player's aircraft, a kinematic body that carries the camera, the flight labels,
// the progress bar and the aircraft's sound players. Menus show a screen by moving it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/body.h"
#include "engine/word_table.h"
#include "engine/widgets.h"
#include "flight/tuning.h"

namespace sortie {

// The aircraft's flight rule, in one place for the aircraft and for anything that plays it
// forward (the reference players): the vertical velocity after a tap at height `y`...
inline double velocity_after_tap(double y, double vy) {
    return y > kTuning.aircraft.tap_ceiling ? kTuning.aircraft.climb_velocity : vy;
}
// ...and after one tick's gravity.
inline double velocity_after_gravity(double vy) {
    return vy <= kTuning.aircraft.fall_limit ? vy + kTuning.aircraft.gravity_step : vy;
}

class Bomber : public Body {
public:
    // ---- the aircraft's contract with the runs that fly it ----------------------------------
    bool crash = false;            // touched something solid during a flight
    int flag = 0;                  // 1 while a flight is under way
    int x = 1;                     // placement counter: below 2, the next flying tick places it
    std::string_view anim = "Cruise";  // "Cruise" or "Collision"; always a literal
    const Vec2 up_direction{0, -1};

    // ---- children --------------------------------------------------------------------------
    Sprite* sprite = nullptr;
    Camera* camera = nullptr;
    Label* altlable = nullptr;     // the altitude while flying, as altitude_words say it
    Label* instructions = nullptr; // "Get ready" and narration lines
    Label* highscore = nullptr;    // "Survival Highscore: " on the main menu
    Label* scorelabel = nullptr;   // the survival run's score
    Label* levellabel = nullptr;   // the survival wave
    ProgressBar* levelbar = nullptr;
    AudioPlayer* up_sound = nullptr;
    AudioPlayer* cruise_sound = nullptr;
    AudioPlayer* wind_sound = nullptr;
    AudioPlayer* crash_sound = nullptr;
    std::array<AudioPlayer*, 3> music{};
    Phrase altitude_words;         // fills in {altitude}; given with the label


    // Runs once every physics tick.
    void physics_tick(double dt);
    // The climb of the tap control (the up sound is Main2D's): only below the tap ceiling.
    void tap();
    // A run begins: in flight at the flight start, the camera following without smoothing.
    void take_off();
    // The wind and the engine, from their beginning: every second of a flight restarts them.
    void restart_flight_sounds();
    // The wind and engine belong to flights: a run that returns the aircraft to a menu stops them.
    void silence_flight_sounds();

private:
    std::string altitude_text_;    // kept between ticks: the altitude changes nearly every one
};

// A whole number as the game writes it in labels: the fraction cut toward zero.
std::string whole_text(double value);
// The same written at `out` (room for 21 chars); returns the end.
char* write_whole_text(char* out, double value);

}  // namespace sortie
