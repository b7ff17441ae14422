// Game: the order of one tick.
#include "shell/game.h"

namespace sortie {

Game::Game(Services services, std::uint64_t seed, AdManager::Log ad_log)
    : main(world, services), ads(world, services.ads, std::move(ad_log)), ad_service_(services.ads) {
    world.random.seed(seed);
    ad_manager = &ads;
}

Game::~Game() {
    if (ad_manager == &ads) ad_manager = nullptr;
}

bool Game::apply(const Input& input) {
    // Input given between ticks ends a crash's replay, and then acts.
    if (watching()) release();
    if (input.kind == Input::Kind::Tap) {
        if (world.trace.on()) world.trace.emit("input", {{"kind", "tap"}});
        // On the pause card a tap anywhere is the go-ahead; during the count-in it is nothing.
        if (hold_ == Hold::Waiting) go_on();
        else if (hold_ == Hold::None) main.tap();
        return true;
    }
    if (world.trace.on()) world.trace.emit("input", {{"kind", "press"}, {"control", input.control}});
    if (const std::optional<bool> pressed = press_flight_control(input.control)) return *pressed;
    return main.press(input.control);
}

std::optional<bool> Game::press_flight_control(const std::string& control) {
    if (control != "pause" && control != "resume" && control != "quit" && control != "watch") return std::nullopt;
    bool shown = false;
    for (const Button* b : main.screens.controls_shown()) shown = shown || b->control == control;
    if (!shown) return false;
    if (control == "pause") pause_by_hand();
    else if (control == "resume") go_on();
    else if (control == "watch") watch();
    else quit_from_pause();
    return true;
}

void Game::tick() {
    main.settle_saves();
    if (holding()) {
        hold_tick();
        return;
    }
    if (ad_service_) ad_service_->deliver_events();
    while (!pending_.empty() && !holding()) {
        const Input input = std::move(pending_.front());
        pending_.pop_front();
        apply(input);
    }
    // A pause pressed now holds from this very tick; what came after it in the queue is dropped.
    if (holding()) {
        pending_.clear();
        return;
    }
    world.advance_clock();
    main.physics_tick(kTickSeconds);
    world.step_rigid_bodies(kTickSeconds);
    world.step_presentation(kTickSeconds);
    if (main.progress.retry_focus_due) {
        main.progress.retry_focus_due = false;
        controls_.focus_on("retry");
    }
}

}  // namespace sortie
