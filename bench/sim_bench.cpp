// The simulator's speed on the menus: simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/headless/asset_paths.h"
#include "platform/headless/simulator.h"

namespace {

void BM_MenusSimulated(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sortie-bench-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data());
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
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MenusSimulated)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
