// The pause: when the window loses focus the world stands still under a "Paused" card. On the
// menus play goes on as soon as the player is back; in a flight it waits for a tap, then counts
// in, so that the danger on screen is seen before it moves. Input made while paused (the
// go-ahead included) never reaches the game.
#include <string>

#include "shell/game.h"

namespace sortie {
namespace {
constexpr int kBeat = Game::kCountInTicks / 3;
}  // namespace

void Game::show_pause(const std::string& title, const std::string& hint) {
    main.pause_card->visible = true;
    main.pause_title->set_text(title);
    main.pause_hint->set_text(hint);
}

void Game::set_focus(bool focused) {
    focused_ = focused;
    const bool in_flight = main.screen_shown() == Screen::None;
    if (!focused) {
        pending_.clear();
        hold_ = Hold::Waiting;
        count_in_ = 0;
        show_pause("Paused", in_flight ? "Come back and tap to go on" : "Come back to go on");
        return;
    }
    if (hold_ == Hold::None) return;
    if (!in_flight) {
        hold_ = Hold::None;
        main.pause_card->visible = false;
        return;
    }
    if (hold_ == Hold::Waiting) show_pause("Paused", "Tap to go on");
}

void Game::hold_tick() {
    const bool go_ahead = focused_ && hold_ == Hold::Waiting && !pending_.empty();
    pending_.clear();
    if (go_ahead) {
        hold_ = Hold::CountIn;
        count_in_ = kCountInTicks;
    }
    if (hold_ != Hold::CountIn) return;
    if (count_in_ == 0) {
        hold_ = Hold::None;
        main.pause_card->visible = false;
        return;
    }
    show_pause(std::to_string((count_in_ + kBeat - 1) / kBeat), "Get ready");
    --count_in_;
}

}  // namespace sortie
