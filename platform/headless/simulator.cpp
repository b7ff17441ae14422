// Simulator: each scenario command becomes input applied between ticks, or ticks run.
#include "platform/headless/simulator.h"

#include <iostream>

namespace sortie {

Simulator::Simulator(const SimOptions& options)
    : options_(options),
      prefabs_(PrefabLibrary::load(options.assets_dir + "prefabs.json")),
      missions_(MissionLibrary::load(options.assets_dir + "missions/")),
      storage_(options.data_dir),
      game_(Services{storage_, browser_, prefabs_, options.fake_ads ? &fake_ads_ : nullptr, &missions_}, options.seed,
            options.ad_log ? *options.ad_log : std::cout) {
    fake_ads_.attach(game_.world.trace);
}

void Simulator::run_ticks(Tick ticks) {
    for (Tick i = 0; i < ticks; ++i) {
        fly_autopilot();
        game_.tick();
    }
}

// Holding: a tap whenever the aircraft has sunk below the flight start height, as a steady
// player would, so that it flies level near it.
void Simulator::fly_autopilot() {
    if (autopilot_ != Autopilot::Hold) return;
    const Bomber& b = *game_.main.bomber;
    if (b.flag == 1 && b.position.y > kFlightStartPlace.y && b.velocity.y >= 0) game_.apply(Input{Input::Kind::Tap, ""});
}

void Simulator::run(const Scenario& scenario) {
    for (const Command& c : scenario.commands) run_command(scenario, c);
}

void Simulator::run_command(const Scenario& scenario, const Command& c) {
    switch (c.kind) {
    case Command::Kind::Wait:
        run_ticks(ticks_for(c.seconds));
        break;
    case Command::Kind::Tap:
        game_.apply(Input{Input::Kind::Tap, ""});
        break;
    case Command::Kind::Press:
        if (!game_.apply(Input{Input::Kind::Press, c.args[0]})) {
            throw ScenarioError(scenario.where(c, "there is no '" + c.args[0] + "' on the screen shown"));
        }
        break;
    case Command::Kind::UntilIdle: {
        const Tick limit = ticks_for(c.seconds);
        for (Tick t = 0; t < limit && game_.main.runs_under_way > 0; ++t) run_ticks(1);
        break;
    }
    case Command::Kind::Autopilot:
        if (c.args[0] == "evade") throw ScenarioError(scenario.where(c, "autopilot evade is not in this build yet"));
        autopilot_ = c.args[0] == "hold" ? Autopilot::Hold : Autopilot::Off;
        break;
    case Command::Kind::Invulnerable:
        // A test aid outside the game: with nothing solid to it, no contact can crash the aircraft.
        game_.main.bomber->mask = c.args[0] == "on" ? 0 : kSolidToAircraft;
        break;
    case Command::Kind::Ad:
        if (c.args[0] == "resize") {
            for (auto& handler : game_.world.on_screen_resized) handler();
        } else if (!fake_ads()) {
            throw ScenarioError(scenario.where(c, "no ad service to report to (use --ads fake)"));
        } else {
            fake_ads_.report(c.args[0], {c.args.begin() + 1, c.args.end()});
        }
        break;
    }
}

}  // namespace sortie
