// FlightPicture: how a flight is seen and felt, apart from the rules: the view framed for a
// flight or a menu, each bomb seen leaving the aircraft and bursting, the flak guns' flashes and
// reports, the shake at a burst or a crash, GAME OVER drawn once the crash is seen, and what hit
// the aircraft, for the crash's "watch". Nothing here reaches the trace.
#pragma once

#include <array>

#include "engine/clock.h"
#include "engine/widgets.h"

namespace sortie {

class Main2D;
struct SpawnKind;

class FlightPicture {
public:
    explicit FlightPicture(Main2D& main);

    // Once a tick, after the world has moved.
    void draw(double dt);
    // The aircraft has just crashed: the shake, and a note of what it touched.
    void crashed();
    // The menus come into the picture (a menu screen is shown) or leave it (a flight's view).
    void show_menus(bool shown);
    // The gauges stand in the HUD band in a flight; the high score under the main menu's title.
    void lay_out_gauges(bool flying);
    // Draws each bomb as a bombing run is seen: leaving the aircraft and trailing back to where
    // it falls, then its burst standing on the ground for as long as it lasts.
    void draw_bombs();

    int jolts = 0;               // bursts and crashes begun, for a phone to vibrate at each
    // The flak guns, seen and heard as each shell is fired: a flash on the ground under it and
    // a tracer up to where it will burst, with the gun's report.
    struct GunFlash {
        Sprite* flash = nullptr;
        Rect* tracer = nullptr;
    };
    std::array<GunFlash, 6> gun_flashes{};
    AudioPlayer* flak_sound = nullptr;
    // What hit the aircraft, as it was at the crash: a crash's "watch" rings it in the replay.
    struct CrashSight {
        bool known = false;
        Tick tick = 0;            // the tick of the contact
        Vec2 centre, half;        // its collision box in the world
        Vec2 velocity;            // how it moved (what scrolls past moves steadily)
    } crash_sight;

private:
    // Finds what the aircraft has just touched: the solid body whose box lies nearest its own.
    void note_crash_sight();
    // Frames the view for a flight or a menu, and keeps the menus out of a flight's picture
    // when `menus_away` (no screen shown this tick).
    void frame_view(double dt, bool menus_away);
    // The targets a burst on the line `blast_x`, `half_width` either side, covers are drawn damaged.
    void show_damage(double blast_x, double half_width);
    // The guns' flashes and tracers for the shells fired in the last moment, and their report.
    void draw_flak();
    // A burst or a crash shakes the view for `ticks`, `size` screen pixels at first.
    void jolt(double size, int ticks);
    // The view's shake for this tick, dying away.
    void shake_view();

    Main2D& main_;
    const SpawnKind* shells_;      // the flak's kind in the spawn data, whose shells the guns fire
    bool in_flight_view_ = false;  // the view last framed a flight
    double shake_size_ = 0;    // the shake's first size, in screen pixels
    int shake_ticks_ = 0;      // ticks it still lasts...
    int shake_length_ = 1;     // ...of these
    int card_ticks_ = 0;       // ticks the GAME OVER card has stood at the aircraft
};

}  // namespace sortie
