// A soak: all sixteen missions, crashes and resumptions included, then twenty survival runs,
// back to back in one game. After every run the world must be back to its baseline: the same
// live objects, no routine left waiting, and a node table that has stopped growing.
#include <gtest/gtest.h>

#include <cstdio>

#include "headless/asset_paths.h"
#include "headless/simulator.h"
#include "headless/temp_folder.h"

namespace sortie {
namespace {

// Resident memory of this process in kilobytes, for the soak's record.
long resident_kb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

struct Baseline {
    std::size_t nodes, pending, slots;
};

class Soak : public ::testing::Test {
protected:
    Soak() {
        options.data_dir = folder.path();
        options.assets_dir = assets_beside_executable();
        options.seed = 7;
        sim.emplace(options);
        sim->start();
        run("wait 2.5; press start; autopilot hold");
    }
    void run(const std::string& commands) { sim->run(Scenario::parse(commands, "soak")); }
    Main2D& main() { return sim->game().main; }
    // Lets every spawned object's lifetime run out, then reads the world's size.
    Baseline settle() {
        run("wait 7");
        const World& w = sim->game().world;
        return {w.node_count(), w.scheduler.pending(), w.slot_count()};
    }

    TempFolder folder{"sortie-soak"};
    SimOptions options;
    std::optional<Simulator> sim;
};

TEST_F(Soak, EveryRunLeavesTheWorldAsItFoundIt) {
    const Baseline start = settle();
    EXPECT_EQ(start.pending, 0u);
    const long memory_at_start = resident_kb();
    std::size_t slots_after_first_runs = 0;
    int crashes = 0;

    run("press missions");
    for (int k = 1; k <= 16; ++k) {
        // Held level at the start height, the aircraft meets what the missiles bring: crashes
        // come by themselves, and each retry resumes at its checkpoint. After three, fly on
        // untouchable so that the soak always ends.
        for (int attempt = 1; main().llc < k; ++attempt) {
            if (attempt == 4) run("invulnerable on");
            run("press mission:" + std::to_string(k) + "; until-idle max 400");
            crashes += main().llc < k;
            const Baseline b = settle();
            EXPECT_EQ(b.nodes, start.nodes) << "mission " << k << " attempt " << attempt;
            EXPECT_EQ(b.pending, 0u) << "mission " << k << " attempt " << attempt;
            ASSERT_LE(attempt, 4) << "mission " << k << " never passed";
        }
        run("invulnerable off");
        if (k == 2) slots_after_first_runs = sim->game().world.slot_count();
    }
    EXPECT_EQ(main().llc, 16);

    run("press back");
    for (int r = 0; r < 20; ++r) {
        run("press survival; until-idle max 5000");
        const Baseline b = settle();
        EXPECT_EQ(b.nodes, start.nodes) << "survival run " << r;
        EXPECT_EQ(b.pending, 0u) << "survival run " << r;
    }
    EXPECT_GT(crashes, 0) << "the soak should have crashed and resumed";
    RecordProperty("crashes", crashes);
    RecordProperty("game_seconds", static_cast<int>(seconds_at(sim->game().world.scheduler.now())));
    std::printf("soak: %d crashes, %.0f s of game time, %zu live nodes, node table of %zu slots, resident %ld kB at the "
                "start and %ld kB at the end\n",
                crashes, seconds_at(sim->game().world.scheduler.now()), sim->game().world.node_count(),
                sim->game().world.slot_count(), memory_at_start, resident_kb());
    EXPECT_GT(main().score, 0);
    // Room for the busiest moment seen so far, and no more: a leak would keep it growing.
    EXPECT_LE(sim->game().world.slot_count(), slots_after_first_runs * 2);
}

}  // namespace
}  // namespace sortie
