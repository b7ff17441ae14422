// The pause: the world stands still under a "Paused" card, when the window loses focus or when
// the player asks (the pause button, Esc, P, a gamepad's Start, a phone's or browser's back). On
// the menus play goes on as soon as the player is back; in a flight the card offers go on, quit
// and the two sound switches, and a tap anywhere else goes on too. Going on counts in, so that
// the danger on screen is seen before it moves. Input made while away, or during the count-in,
// never reaches the game. A crash's "watch" holds the world the same way while the front end
// shows the replay.
#include <string>

#include "shell/game.h"

namespace sortie {
namespace {
constexpr int kBeat = Game::kCountInTicks / 3;
}  // namespace

void Game::show_pause(const std::string& title, const std::string& hint) {
    main.screens.pause_card->visible = true;
    main.screens.pause_title->set_text(title);
    main.screens.pause_hint->set_text(hint);
}

void Game::hold(bool offer) {
    hold_ = Hold::Waiting;
    count_in_ = 0;
    main.screens.paused = true;
    main.screens.show_pause_controls(offer);
}

void Game::release() {
    hold_ = Hold::None;
    main.screens.paused = false;
    main.screens.show_pause_controls(false);
    main.screens.pause_card->visible = false;
}

void Game::pause_by_hand() {
    hold(true);
    show_pause(main.words.paused.text(), main.words.tap_to_go_on.text());
}

void Game::go_on() {
    hold_ = Hold::CountIn;
    count_in_ = kCountInTicks;
    main.screens.show_pause_controls(false);
}

void Game::quit_from_pause() {
    release();
    main.quit_run();
}

void Game::watch() {
    hold_ = Hold::Watching;
    watch_left_ = kWatchTicks;
    main.screens.paused = true;
}

void Game::set_focus(bool focused) {
    focused_ = focused;
    const bool in_flight = main.screen_shown() == Screen::None;
    if (!focused) {
        pending_.clear();
        // A pause by hand keeps its offer; a flight paused by the window offers the same when
        // it can still be left, but not in the second of a crash or a pass.
        const bool offer = hold_ == Hold::Waiting ? main.screens.pause_offered : main.pausable();
        hold(offer);
        show_pause(main.words.paused.text(), (in_flight ? main.words.come_back_and_tap : main.words.come_back).text());
        return;
    }
    if (hold_ == Hold::None) return;
    if (!in_flight) {
        release();
        return;
    }
    if (hold_ == Hold::Waiting) show_pause(main.words.paused.text(), main.words.tap_to_go_on.text());
}

void Game::hold_tick() {
    std::deque<Input> inputs;
    inputs.swap(pending_);
    // The replay runs its course, or ends at the player's first tap or press.
    if (hold_ == Hold::Watching) {
        if (!inputs.empty() || --watch_left_ <= 0) {
            watch_left_ = 0;
            release();
        }
        return;
    }
    // Waiting on the card: its controls and the go-ahead act, the first one that ends the wait
    // ending the rest.
    if (focused_ && hold_ == Hold::Waiting) {
        for (const Input& input : inputs) {
            apply(input);
            if (hold_ != Hold::Waiting) break;
        }
    }
    if (hold_ != Hold::CountIn) return;
    if (count_in_ == 0) {
        release();
        return;
    }
    show_pause(std::to_string((count_in_ + kBeat - 1) / kBeat), main.words.get_ready.text());
    --count_in_;
}

}  // namespace sortie
