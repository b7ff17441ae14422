// bomber: the player's aircraft, a kinematic body that carries the camera, the flight labels,
// the progress bar and the aircraft's sound players. Menus show a screen by moving it.
#pragma once

#include <array>
#include <string>

#include "platform/core/body.h"
#include "platform/core/widgets.h"

namespace sortie {

// The aircraft's flight rule, in one place for the aircraft and for anything that plays it
// forward (the reference players): pixels and pixels per second, down positive.
inline constexpr double kTapCeiling = 400;     // taps climb only while y is greater (lower down)
inline constexpr double kClimbVelocity = -150; // what a tap sets
inline constexpr double kGravityStep = 5;      // added each tick while falling no faster than...
inline constexpr double kFallLimit = 150;      // ...this

class Bomber : public Body {
public:
    // ---- the aircraft's contract with the runs that fly it ----------------------------------
    bool crash = false;            // touched something solid during a flight
    int flag = 0;                  // 1 while a flight is under way
    int x = 1;                     // placement counter: below 2, the next flying tick places it
    std::string anim = "Cruise";   // "Cruise" or "Collision"
    const Vec2 up_direction{0, -1};

    // ---- children --------------------------------------------------------------------------
    Sprite* sprite = nullptr;
    Camera* camera = nullptr;
    Label* altlable = nullptr;     // "ALT : " and the altitude while flying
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

    // Runs once every physics tick.
    void physics_tick(double dt);
    // The climb of the tap control (the up sound is Main2D's): only below kTapCeiling.
    void tap();
};

// A whole number as the game writes it in labels: the fraction cut toward zero.
std::string whole_text(double value);
// The same written at `out` (room for 21 chars); returns the end.
char* write_whole_text(char* out, double value);

}  // namespace sortie
