// The simulator's speed: on the menus, a busy tick, whole runs in process, and a whole mission as
// a player of sortie-sim gets it (the process from start to exit, the trace written to a file).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "busy_flight.h"
#include "headless/asset_paths.h"
#include "headless/temp_folder.h"
#include "headless/simulator.h"

namespace {

void BM_MenusSimulated(benchmark::State& state) {
    const sortie::TempFolder temp("sortie-bench");
    const std::string& folder = temp.path();
    sortie::SimOptions options;
    options.data_dir = folder;
    options.assets_dir = sortie::assets_beside_executable();
    const sortie::Tick ticks = 60 * 60;  // one minute on the menus
    for (auto _ : state) {
        sortie::Simulator sim(options);
        sim.start();
        sim.run_ticks(150);
        sim.game().apply({sortie::Input::Kind::Press, "start"});
        sim.game().apply({sortie::Input::Kind::Press, "missions"});
        sim.run_ticks(ticks);
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * (150 + ticks) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MenusSimulated)->Unit(benchmark::kMillisecond);

// One tick of a flight with about 200 live objects: the aircraft's two moves against them all,
// the rigid bodies' motion, the animations and the camera.
void BM_TickWith200Objects(benchmark::State& state) {
    const sortie::TempFolder temp("sortie-bench");
    const std::string& folder = temp.path();
    sortie::SimOptions options;
    options.data_dir = folder;
    options.assets_dir = sortie::assets_beside_executable();
    sortie::Simulator sim(options);
    sim.start();
    sortie::bench::take_off(sim);
    sortie::Main2D& m = sim.game().main;
    m.bomber->mask = sortie::kSolidToAircraft;  // let every move test against every object
    auto live = [&] { return sim.game().world.node_count(); };
    const std::size_t empty = live();
    auto fill = [&] {
        // Each object is a body and its sprite: two nodes.
        while ((live() - empty) / 2 < 200) m.create_missile(m.initial_pos);
    };
    fill();
    std::size_t ticks = 0;
    for (auto _ : state) {
        sim.game().tick();
        if (++ticks % 30 == 0) {
            state.PauseTiming();
            fill();
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = static_cast<double>((live() - empty) / 2);
}
BENCHMARK(BM_TickWith200Objects)->Unit(benchmark::kMicrosecond);

// Times `fly` from where `to_start` leaves a fresh game, trace off, and reports the game time
// played per second.
void time_whole_run(benchmark::State& state, const char* save, const char* to_start, const char* fly) {
    const sortie::TempFolder temp("sortie-bench");
    sortie::SimOptions options;
    options.data_dir = temp.path();
    options.assets_dir = sortie::assets_beside_executable();
    const auto setup = sortie::Scenario::parse(to_start, "bench");
    const auto run = sortie::Scenario::parse(fly, "bench");
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(temp.path() + "/data.json") << save;
        sortie::Simulator sim(options);
        sim.start();
        sim.run(setup);
        const sortie::Tick before = sim.game().world.scheduler.now();
        state.ResumeTiming();
        sim.run(run);
        simulated += sortie::seconds_at(sim.game().world.scheduler.now() - before);
    }
    state.counters["times_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

// A whole mission: mission 4's 190 seconds, flown unbroken with the holding autopilot.
void BM_WholeMission4(benchmark::State& state) {
    time_whole_run(state, R"({"llc":3})", "wait 2.5; press start; press missions; invulnerable on; autopilot hold",
                   "press mission:4; until-idle");
}
BENCHMARK(BM_WholeMission4)->Unit(benchmark::kMillisecond);

// A whole survival run: every wave survived, 3,966 seconds of game time.
void BM_WholeSurvivalRun(benchmark::State& state) {
    time_whole_run(state, R"({"llc":0})", "wait 2.5; press start; invulnerable on; autopilot hold",
                   "press survival; until-idle max 5000");
}
BENCHMARK(BM_WholeSurvivalRun)->Unit(benchmark::kMillisecond);

// The whole sortie-sim process playing mission 10 (about four minutes) with its trace written to a
// file, as tests and replays run it. The time is the process's own CPU time, from its start to
// its exit; the wall time beside it includes the disk's waits for the save file.
void time_whole_process(benchmark::State& state, const char* trace) {
    const sortie::TempFolder temp("sortie-bench");
    // A player's save as the game writes it, nine missions flown: the game has no cause to
    // rewrite it at start, only when mission 10 is won.
    const char* save = R"({"llc":9,"score":0,"musicsound":1,"gamesound":1})";
    const std::string scenario =
        "wait 2.5; press start; press missions; invulnerable on; autopilot hold; press mission:10; until-idle";
    double game_seconds = 0;
    {
        // The game time the run covers, from the same run in process.
        std::ofstream(temp.path() + "/data.json") << save;
        sortie::SimOptions options;
        options.data_dir = temp.path();
        options.assets_dir = sortie::assets_beside_executable();
        sortie::Simulator sim(options);
        sim.start();
        sim.run(sortie::Scenario::parse(scenario, "bench"));
        game_seconds = sortie::seconds_at(sim.game().world.scheduler.now());
    }
    const std::string exe = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sortie-sim").string();
    const std::string trace_path = std::string(trace) == "none" ? "none" : temp.path() + "/trace.jsonl";
    std::vector<std::string> args = {exe, "--data-dir", temp.path(), "--trace", trace_path, "-e", scenario};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    double cpu_total = 0, wall_total = 0;
    for (auto _ : state) {
        std::ofstream(temp.path() + "/data.json") << save;
        const auto began = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start sortie-sim");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("sortie-sim failed");
            break;
        }
        auto seconds = [](const timeval& tv) { return static_cast<double>(tv.tv_sec) + tv.tv_usec / 1e6; };
        const double cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        state.SetIterationTime(cpu);
        cpu_total += cpu;
        wall_total += wall;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["game_s"] = game_seconds;
    state.counters["wall_ms"] = wall_total / n * 1e3;
    state.counters["times_real_time"] = game_seconds * n / cpu_total;
}

void BM_WholeProcessMission10(benchmark::State& state) { time_whole_process(state, "file"); }
BENCHMARK(BM_WholeProcessMission10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WholeProcessMission10NoTrace(benchmark::State& state) { time_whole_process(state, "none"); }
BENCHMARK(BM_WholeProcessMission10NoTrace)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
