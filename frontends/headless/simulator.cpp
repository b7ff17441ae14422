// Simulator: each scenario command becomes input applied between ticks, or ticks run.
#include "headless/simulator.h"

#include <iostream>

#include "engine/shown_word.h"

namespace sortie {

Simulator::Simulator(const SimOptions& options)
    : options_(options),
      prefabs_(PrefabLibrary::load(options.assets_dir + "prefabs.json")),
      spawn_table_(SpawnTable::load(options.assets_dir + "spawns.json", prefabs_)),
      missions_(MissionLibrary::load(options.assets_dir + "missions/", spawn_table_, options.language)),
      words_(WordTable::load(options.assets_dir, options.language)),
      storage_(options.data_dir),
      game_(Services{storage_, browser_, prefabs_, spawn_table_, words_, options.fake_ads ? &fake_ads_ : nullptr, &missions_},
            options.seed, options.ad_log ? AdManager::Log([log = options.ad_log](const std::string& line) { *log << line << '\n' << std::flush; })
                                          : AdManager::lines_to(stdout)) {
    // The scripts' needs first, since they can say which line needs a prefab that is not there.
    missions_.check_prefabs(spawn_table_, prefabs_);
    Main2D::check_prefabs(spawn_table_, prefabs_, options.assets_dir + "prefabs.json");
    fake_ads_.attach(game_.world.trace);
    reaction_ = options.reaction;
}

void Simulator::run_ticks(Tick ticks) {
    for (Tick i = 0; i < ticks; ++i) {
        fly_autopilot();
        game_.tick();
    }
}

// Holding: a tap whenever the aircraft has sunk below the flight start height, as a steady
// player would, so that it flies level near it. The two planners see what the view shows.
void Simulator::fly_autopilot() {
    const Bomber& b = *game_.main.bomber;
    if (autopilot_ == Autopilot::Off || b.flag != 1 || b.crash || game_.holding()) return;
    bool tap = false;
    switch (autopilot_) {
    case Autopilot::Hold: tap = b.position.y > kFlightStartPlace.y && b.velocity.y >= 0; break;
    case Autopilot::Heights: tap = heights_.wants_tap(game_.world, b, spawn_table_, reaction_); break;
    case Autopilot::Evade: tap = evasive_.wants_tap(game_.world, b, spawn_table_, reaction_); break;
    case Autopilot::Off: break;
    }
    if (tap) {
        note("tap");
        game_.apply(Input{Input::Kind::Tap, ""});
    }
}

void Simulator::record_to(std::ostream& out) {
    recording_ = &out;
    out << "sortie-replay 1\nseed " << options_.seed << "\nads " << (options_.fake_ads ? "fake" : "none") << "\n";
    if (const auto save = storage_.read("data.json")) {
        std::string line = *save;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.find('\n') == std::string::npos) out << "save " << line << "\n";
    }
}

void Simulator::note(const std::string& what) {
    if (recording_) *recording_ << game_.world.scheduler.now() << ' ' << what << '\n';
}

void Simulator::finish_recording() {
    note("end");
    if (recording_) recording_->flush();
    recording_ = nullptr;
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
        // A tap during a pause's count-in does nothing, and a replay has nothing to play back.
        if (!game_.counting_in()) note("tap");
        game_.apply(Input{Input::Kind::Tap, ""});
        break;
    case Command::Kind::Press:
        note("press " + c.args[0]);
        if (!game_.apply(Input{Input::Kind::Press, c.args[0]})) {
            throw scenario.error_at(c, "there is no " + shown_word(c.args[0]) + " on the screen shown");
        }
        break;
    case Command::Kind::UntilIdle: {
        const Tick limit = ticks_for(c.seconds);
        for (Tick t = 0; t < limit && game_.main.runs_under_way > 0; ++t) run_ticks(1);
        break;
    }
    case Command::Kind::Autopilot:
        autopilot_ = c.args[0] == "hold"      ? Autopilot::Hold
                     : c.args[0] == "heights" ? Autopilot::Heights
                     : c.args[0] == "evade"   ? Autopilot::Evade
                                              : Autopilot::Off;
        break;
    case Command::Kind::Reaction:
        reaction_ = c.ticks;
        break;
    case Command::Kind::Invulnerable:
        // A test aid outside the game: with nothing solid to it, no contact can crash the aircraft.
        note("invulnerable " + c.args[0]);
        game_.main.bomber->mask = c.args[0] == "on" ? 0 : kSolidToAircraft;
        break;
    case Command::Kind::Ad:
        {
            std::string line = "ad";
            for (const auto& a : c.args) line += " " + a;
            note(line);
        }
        if (c.args[0] == "resize") {
            for (auto& handler : game_.world.on_screen_resized) handler();
        } else if (!fake_ads()) {
            throw scenario.error_at(c, "no ad service to report to (use --ads fake)");
        } else {
            fake_ads_.report(c.args[0], {c.args.begin() + 1, c.args.end()});
        }
        break;
    }
}

}  // namespace sortie
