// FlightHost: what a run (a mission, the survival run) reaches of the rest of the game: the
// aircraft and its bombs, the spawn operations and their speed, the closing cards, the music,
// the player's progress and the ad roll. The main controller implements it; the runs see no more.
#pragma once

#include <array>
#include <string>

#include "flight/bomb.h"
#include "flight/bomber.h"
#include "flight/spawns.h"

namespace sortie {

// The two kinds of run; each ends back at a menu screen of its own.
enum class RunKind { Mission, Survival };

// The two cards a run can end under.
enum class ClosingCard { Passed, GameOver };

// When the ad roll draws anew: a pass's only after it called for an interstitial, the survival
// run's every time.
enum class AdDraw { AfterInterstitial, Always };

class FlightHost {
public:
    virtual Bomber& aircraft() = 0;
    virtual std::array<Bomb*, 2>& bombs() = 0;
    virtual Spawns& spawns() = 0;
    // The horizontal velocity given to each new object; the runs set it.
    virtual double& speed() = 0;
    // Mission and survival routines running, closing sequences included: one at a time.
    virtual int& runs_under_way() = 0;

    // Shows `card` `above` the aircraft's height with an optional line under it, and in place of
    // its own words `words` when given; hide_card sends it back out of sight with its own words.
    virtual void show_card(ClosingCard card, double above, const std::string& detail = "", const std::string& words = "") = 0;
    virtual void hide_card(ClosingCard card) = 0;
    // The menu screen's place in the world that a run of `kind` ends at.
    virtual Vec2 menu_after(RunKind kind) const = 0;
    virtual void background_music() = 0;
    // After a mission passed or a survival run: now and then an interstitial.
    virtual void ad_roll(AdDraw draw) = 0;

    // ---- progress ---------------------------------------------------------------------------
    virtual double missions_cleared() const = 0;
    // Mission `k`'s pass card has just shown: its progress is made safe at once.
    virtual void mission_passing(int k) = 0;
    // Mission `k` passed: progress goes up to it (and is saved) if it was lower.
    virtual void mission_cleared(int k) = 0;
    // The phase at which mission `k`'s next run begins.
    virtual int& checkpoint(int k) = 0;
    virtual double high_score() const = 0;
    // A survival run ended with `score`: the high score goes up to it (and is saved) if lower.
    virtual void survival_scored(int score) = 0;
    // Mission `k` crashed or was left: mission select offers it again from its checkpoint.
    virtual void mission_left(int k) = 0;
    // What the pass card tells of mission `k`'s flight (its attempts, time flown, phases).
    virtual std::string flight_told(int k) const = 0;

protected:
    ~FlightHost() = default;
};

}  // namespace sortie
