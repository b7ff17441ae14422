// Game: the order of one tick.
#include "shell/game.h"

namespace sortie {

Game::Game(Services services, std::uint64_t seed, std::ostream& ad_log)
    : main(world, services), ads(world, services.ads, ad_log), ad_service_(services.ads) {
    world.random.seed(seed);
    ad_manager = &ads;
}

Game::~Game() {
    if (ad_manager == &ads) ad_manager = nullptr;
}

bool Game::apply(const Input& input) {
    if (input.kind == Input::Kind::Tap) {
        if (world.trace.on()) world.trace.emit("input", {{"kind", "tap"}});
        main.tap();
        return true;
    }
    if (world.trace.on()) world.trace.emit("input", {{"kind", "press"}, {"control", input.control}});
    return main.press(input.control);
}

void Game::tick() {
    main.settle_saves();
    if (holding()) {
        hold_tick();
        return;
    }
    if (ad_service_) ad_service_->deliver_events();
    while (!pending_.empty()) {
        const Input input = std::move(pending_.front());
        pending_.pop_front();
        apply(input);
    }
    world.advance_clock();
    main.physics_tick(kTickSeconds);
    world.step_rigid_bodies(kTickSeconds);
    world.step_presentation(kTickSeconds);
}

}  // namespace sortie
