// Game: one running game — its world, its main controller, its reading of the front ends' plain
// events and the input waiting for the next tick. The SDL front end and the simulator both drive
// it one tick at a time.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "ads/ad_manager.h"
#include "shell/controls.h"
#include "shell/input.h"
#include "shell/main2d.h"

namespace sortie {

class Game {
public:
    // The ad manager's log lines go to `ad_log`.
    Game(Services services, std::uint64_t seed, AdManager::Log ad_log = AdManager::lines_to(stdout));
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    World world;
    Main2D main;
    AdManager ads;

    // Runs the start-up (the logo's two seconds). Separate from construction so that a trace
    // can be attached first and see everything.
    void start() {
        ads.start();
        main.startup();
    }

    // Queues input for the start of the next tick.
    void queue(Input input) { pending_.push_back(std::move(input)); }
    // Reads a front end's plain event now, between ticks; what it means waits in the queue.
    void handle(const InputEvent& event) { controls_.handle(event); }
    // The button the focus ring is on, when the keyboard or a gamepad was used last.
    const Button* focus() const { return controls_.focus(); }
    // Applies input now, between ticks; false when it pressed a control the shown screen lacks.
    bool apply(const Input& input);
    // Runs one 60 Hz tick: queued input, routines now due, physics, then what is drawn.
    // While the game holds for a pause, the world stands still and input goes unused.
    void tick();

    // ---- pause (shell/pause.cpp) -------------------------------------------------------------
    // The front end reports the window's focus (or the tab's visibility) and nothing else: the
    // game decides what a pause shows and when play goes on.
    void set_focus(bool focused);
    // True while the world stands still for a pause (away, waiting for the go-ahead, counting in).
    bool holding() const { return hold_ != Hold::None; }
    // True during the count-in that ends a pause: no input acts then.
    bool counting_in() const { return hold_ == Hold::CountIn; }

    // Ticks of the count-in after the go-ahead: three beats.
    static constexpr int kCountInTicks = 3 * 24;

    // ---- watch (a crash's last seconds again) -------------------------------------------------
    // The last three seconds before a crash, shown at half speed while the world stands still.
    static constexpr int kWatchedTicks = 3 * 60;
    static constexpr int kWatchTicks = 2 * kWatchedTicks;
    bool watching() const { return hold_ == Hold::Watching; }
    // Ticks of the replay shown so far, 0 to kWatchTicks.
    int watch_shown() const { return kWatchTicks - watch_left_; }

private:
    enum class Hold { None, Waiting, CountIn, Watching };
    // The world stands still, the card waiting; `offer`: with go on, quit and the sound switches.
    void hold(bool offer);
    void release();   // the card goes and the world moves again
    void pause_by_hand();
    void go_on();     // the count-in begins
    void quit_from_pause();
    void watch();     // the crash's replay begins; the world waits until it is over
    // A press of the flight's own controls (pause, resume, quit); nothing when `control` is
    // another's, false when it is not shown.
    std::optional<bool> press_flight_control(const std::string& control);
    // One tick of a pause: the go-ahead, or a beat of the count-in.
    void hold_tick();
    void show_pause(const std::string& title, const std::string& hint);

    AdService* ad_service_;
    Controls controls_{*this};
    std::deque<Input> pending_;
    Hold hold_ = Hold::None;
    bool focused_ = true;
    int count_in_ = 0;   // ticks of the count-in still to go
    int watch_left_ = 0; // ticks of the replay still to go
};

}  // namespace sortie
