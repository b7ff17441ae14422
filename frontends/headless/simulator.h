// Simulator: plays a scenario against the whole game, headless and as fast as the machine
// allows, writing the trace. Tests, benchmarks and sortie-sim all run the game through it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/prefab_library.h"
#include "engine/storage.h"
#include "engine/word_table.h"
#include "headless/evasive_pilot.h"
#include "headless/height_pilot.h"
#include "headless/fake_ad_service.h"
#include "headless/scenario.h"
#include "shell/game.h"

namespace sortie {

// A browser that opens nothing: the trace records the address.
class NoBrowser : public Browser {
public:
    void open_url(const std::string&) override {}
};

struct SimOptions {
    std::uint64_t seed = 1;
    std::string data_dir;        // the per-user folder; must exist
    std::string assets_dir;      // with a trailing slash
    bool fake_ads = false;       // --ads fake
    std::ostream* ad_log = nullptr;  // where the ad manager's log lines go; null: standard output
    int reaction = 0;            // ticks the autopilot sees late (12: a human's 0.2 s); `reaction` changes it
    std::string language = "en"; // the words and narration shown (sortie-sim takes the system's)
};

class Simulator {
public:
    explicit Simulator(const SimOptions& options);

    // Sends every trace line to `sink`; call before start().
    void set_trace(Trace::Sink sink) { game_.world.trace.set_sink(std::move(sink)); }
    // Starts the game (its start-up routine begins at tick 0).
    void start() { game_.start(); }

    // Writes a replay of the run to `out` from now on: the seed, the save file found at the
    // start, and every input with its tick. finish_recording() closes it.
    void record_to(std::ostream& out);
    void finish_recording();

    // Plays every command in turn; throws ContentError for a command the game cannot take.
    void run(const Scenario& scenario);
    void run_ticks(Tick ticks);

    Game& game() { return game_; }
    // The fake ad service, with --ads fake; null otherwise.
    FakeAdService* fake_ads() { return options_.fake_ads ? &fake_ads_ : nullptr; }

    enum class Autopilot { Off, Hold, Heights, Evade };

private:
    void run_command(const Scenario& scenario, const Command& command);
    void fly_autopilot();
    void note(const std::string& what);   // one line of the recording, if there is one

    Autopilot autopilot_ = Autopilot::Off;
    int reaction_ = 0;
    EvasivePilot evasive_;
    HeightPilot heights_;
    std::ostream* recording_ = nullptr;

    SimOptions options_;
    PrefabLibrary prefabs_;
    SpawnTable spawn_table_;
    MissionLibrary missions_;
    WordTable words_;
    FolderStorage storage_;
    NoBrowser browser_;
    FakeAdService fake_ads_;
    Game game_;
};

}  // namespace sortie
