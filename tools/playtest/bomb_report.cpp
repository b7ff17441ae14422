// bomb_report: per mission, how many of the bombs' bursts covered their target as the player
// sees it. A burst covers a target when the blast as drawn (kTuning.bombs.blast_half_width either side of
// the bomb's line) overlaps the target's box along the ground. The game itself never asks.
#include "bomb_report.h"

#include <array>
#include <fstream>
#include <iostream>
#include <sstream>

#include "headless/simulator.h"
#include "headless/temp_folder.h"

namespace sortie {
namespace {

// Missions are flown in the simulator and the bombs' bursts counted, with how many of them covered
// a target. bomb_report calls fly once per mission for the holding autopilot and once per seed for
// the evading one, then adds the tallies into table rows and a closing total. fly advances one
// tick at a time and, on the tick a bomb starts to explode, has covers_a_target search the world
// as it stands then. So covered can never exceed bursts.
struct Tally {
    int bursts = 0;
    int covered = 0;
};

// The answer is yes or no, so a blast over several targets still counts as one covered burst.
bool covers_a_target(const World& world, const SpawnTable& spawns, double blast_x) {
    bool covered = false;
    world.visit([&](const Node& n) {
        // The kind is tested first, because the cast to Body is valid only for a node of that
        // kind.
        if (n.kind() == NodeKind::Body && is_bomb_target(spawns, n.name) && blast_covers(static_cast<const Body&>(n), blast_x)) covered = true;
    });
    return covered;
}

Tally fly(const std::string& assets, std::uint64_t seed, int mission, const char* pilot) {
    TempFolder folder("sortie-bombs");
    // The file must be there before the simulator is built on this folder. The unnamed stream
    // closes at the end of the statement, so the content is written out by then.
    std::ofstream(folder.path() + "/data.json") << R"({"llc":16})";
    SimOptions options;
    options.seed = seed;
    options.data_dir = folder.path();
    options.assets_dir = assets;
    Simulator sim(options);
    sim.start();
    // Invulnerability and the autopilot are set before the mission is pressed, so both hold from
    // its first tick.
    sim.run(Scenario::parse("wait 2.5; press start; press missions; invulnerable on; autopilot " + std::string(pilot) +
                                "; press mission:" + std::to_string(mission), "bomb report"));
    Main2D& m = sim.game().main;
    std::array<std::string, 2> seen{"fall", "fall"};
    Tally t;
    // If no run is under way after the scenario, the tally stays at zero.
    while (m.runs_under_way > 0) {
        sim.run_ticks(1);
        for (std::size_t i = 0; i < 2; ++i) {
            const Bomb& bomb = *m.bombs[i];
            // Only the change from "fall" to "explode" counts. The explosion may last many ticks,
            // and without the remembered state each would count as another burst.
            if (bomb.anim == "explode" && seen[i] == "fall") {
                ++t.bursts;
                // Asked on the tick of the burst, before targets or bomb can move on; the bool
                // adds 0 or 1.
                t.covered += covers_a_target(sim.game().world, m.spawns.table, bomb.global_position().x);
            }
            // Kept up to date on every tick, so a bomb that falls again can be counted again.
            seen[i] = bomb.anim;
        }
    }
    return t;
}

}  // namespace

std::string bomb_report(const std::string& assets, int seeds, int missions) {
    std::ostringstream md;
    md << "\n## Bombs on target\n\n"
       << "Each mission flown unbroken (invulnerable), by the holding autopilot (level near the start\n"
       << "height, y 500, once) and by the reference player (on each of " << seeds << " seeds): the bursts\n"
       << "whose blast, as drawn, covered a target. Bombs fall at x " << kTuning.bombs.fall_x << " and are\n"
       << "released two seconds after their target appears, so a bomb dropped from the middle heights\n"
       << "(y 750 to 1750) lands on it; one dropped from near the ceiling bursts just right of it.\n\n"
       << "| mission | holding autopilot | reference player |\n|---|---|---|\n";
    Tally all_hold, all_evade;
    for (int k = 1; k <= missions; ++k) {
        // The holding autopilot flies on seed 1 alone, so its column does not depend on the seeds
        // argument.
        const Tally hold = fly(assets, 1, k, "hold");
        Tally evade;
        for (int s = 1; s <= seeds; ++s) {
            const Tally t = fly(assets, static_cast<std::uint64_t>(s), k, "evade");
            evade.bursts += t.bursts;
            evade.covered += t.covered;
        }
        md << "| " << k << " | " << hold.covered << " of " << hold.bursts << " | " << evade.covered << " of " << evade.bursts << " |\n";
        // Totals add bursts, not rates: 3 of 4 and 1 of 6 would make 4 of 10.
        all_hold.bursts += hold.bursts;
        all_hold.covered += hold.covered;
        all_evade.bursts += evade.bursts;
        all_evade.covered += evade.covered;
        // Progress goes to stderr, apart from the Markdown that is returned.
        std::cerr << "bombs, mission " << k << ": hold " << hold.covered << "/" << hold.bursts << ", evade " << evade.covered << "/"
                  << evade.bursts << "\n";
    }
    md << "| all | " << all_hold.covered << " of " << all_hold.bursts << " | " << all_evade.covered << " of " << all_evade.bursts
       << " |\n";
    return md.str();
}

}  // namespace sortie
