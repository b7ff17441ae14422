// playtest: three reference players fly every phase of every mission from its checkpoint, every
// whole mission and the survival run over many seeds, and the report (docs/playtest.md) says how
// often each got through, what brought it down, whether a perfect player could have avoided it,
// how close the drawn pictures came at each crash, and how much flak no one can dodge.
// Usage: playtest [--seeds N] [--out FILE] [--jobs N] [--missions K,K,...] [--assets DIR] [--quick]
// (default: 20 seeds, docs/playtest.md, one worker process per core, every mission; --quick
// leaves out the runs over other shapes of box and flak)
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "flight/spawn_codes.h"
#include "engine/asset_references.h"
#include "engine/sprite_library.h"
#include "headless/asset_paths.h"
#include "headless/temp_folder.h"
#include "bomb_report.h"
#include "report.h"
#include "variants.h"
#include "workers.h"

namespace {

using namespace sortie;

bool fires_shells(std::span<const Code> codes) {
    for (const Code& c : codes) {
        if (c.op == Code::Op::Spawn && c.spawn.action->prefab == "AckAckShell") return true;
    }
    return false;
}

bool fires_shells(const MissionScript& script) {
    bool fires = false;
    for (const Phase& phase : script.phases) {
        for_each_step(phase, [&](const Step& s, int) { fires = fires || fires_shells(script.codes_of(s.before)) || fires_shells(script.codes_of(s.after)); });
    }
    return fires;
}

int usage() {
    std::cerr << "usage: playtest [--seeds N] [--out FILE] [--jobs N] [--missions K,K,...] [--assets DIR] [--quick]\n";
    return 2;
}

}  // namespace

int playtest(int argc, char** argv) {
    int seeds = 20;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string out_path = "docs/playtest.md";
    std::string assets = assets_beside_executable();
    std::set<int> only;
    bool quick = false;   // without the other shapes' runs
    std::string command = "build/release/playtest";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--seeds" && has_value) seeds = std::atoi(argv[++i]);
        else if (arg == "--out" && has_value) out_path = argv[++i];
        else if (arg == "--jobs" && has_value) jobs = std::atoi(argv[++i]);
        else if (arg == "--assets" && has_value) assets = std::string(argv[++i]) + "/";
        else if (arg == "--quick") quick = true;
        else if (arg == "--missions" && has_value) {
            std::stringstream list(argv[++i]);
            for (std::string k; std::getline(list, k, ',');) only.insert(std::atoi(k.c_str()));
        } else return usage();
        if (arg == "--seeds" || arg == "--missions") command += " " + arg + " " + argv[i];
    }
    if (seeds < 1 || jobs < 1) return usage();

    Report report;
    report.seeds = seeds;
    report.command = command;
    report.players = {{"instant", "evade", 0}, {"0.2 s", "evade", 12}, {"weaker (heights, 0.2 s)", "heights", 12}};
    // The same content, checked the same way, as every run's simulator loads: a fault stops the
    // tool here, before any worker starts.
    const PrefabLibrary prefabs = PrefabLibrary::load(assets + "prefabs.json");
    const SpawnTable spawns = SpawnTable::load(assets + "spawns.json", prefabs);
    const SpriteLibrary sprites = SpriteLibrary::load(assets + "sprites.json");
    check_pictures(sprites, assets + "sprites/");
    check_prefab_sprites(prefabs, sprites);
    const MissionLibrary missions = MissionLibrary::load(assets + "missions/", spawns);
    missions.check_prefabs(spawns, prefabs);
    Main2D::check_prefabs(spawns, prefabs, prefabs.path());
    report.phases.assign(static_cast<std::size_t>(missions.count()) + 1, 0);
    report.flak.assign(static_cast<std::size_t>(missions.count()) + 1, false);
    for (int k = 1; k <= missions.count(); ++k) {
        const MissionScript& script = *missions.find(k);
        report.phases[static_cast<std::size_t>(k)] = static_cast<int>(script.phases.size());
        report.flak[static_cast<std::size_t>(k)] = fires_shells(script);
    }
    report.prefabs = &prefabs;
    report.spawns = &spawns;
    const std::vector<ReportSection> sections = report_sections();
    std::vector<Probe> probes;
    for (const ReportSection& s : sections) {
        if (s.probe.each_tick || s.probe.at_end) probes.push_back(s.probe);
    }

    // ---- every run, spread over worker processes (the game keeps one global, so no threads) ----
    std::vector<RunPlan> plans;
    for (int p = 0; p < static_cast<int>(report.players.size()); ++p) {
        for (int s = 1; s <= seeds; ++s) {
            const auto seed = static_cast<std::uint64_t>(s);
            if (only.empty()) plans.push_back({RunPlan::Kind::Survival, 0, 0, seed, p});
            for (int k = 1; k <= report.missions(); ++k) {
                if (!only.empty() && !only.count(k)) continue;
                plans.push_back({RunPlan::Kind::Mission, k, 0, seed, p});
                for (int ph = 1; ph < report.phases[static_cast<std::size_t>(k)]; ++ph) plans.push_back({RunPlan::Kind::Phase, k, ph, seed, p});
            }
        }
    }
    report.records = fly_all(plans, report.players, assets, sprites, probes, jobs);
    // The same 0.2 s player over other shapes of aircraft box and flak, to show why these.
    if (!quick) {
        std::vector<RunPlan> late;
        for (const RunPlan& run : plans) {
            if (run.player == 1 && run.kind != RunPlan::Kind::Survival) late.push_back(run);
        }
        for (const FlakShape& shape : flak_variants(prefabs)) {
            TempFolder copy("sortie-playtest-variant");
            variant_assets(assets, shape, copy.path());
            report.variants.push_back({shape, fly_all(late, report.players, copy.path() + "/", sprites, {}, jobs)});
        }
    }

    // ---- the report ------------------------------------------------------------------------------
    std::ostringstream md;
    md << "# Playtest\n\n"
       << "Three reference players flew every phase of every mission from its checkpoint, every whole mission\n"
       << "and the survival run, on each of " << seeds << " seeds. Each sees only what the view shows, the shells'\n"
       << "warnings included, and taps at most 7.5 times a second:\n\n"
       << "- **instant** (`autopilot evade`): searches tap sequences a second ahead, every tick, and reacts at once;\n"
       << "- **0.2 s** (`autopilot evade` with `reaction 12`): the same player, seeing the view as it was 12 ticks\n"
       << "  (0.2 s) ago, as a human reacts;\n"
       << "- **weaker** (`autopilot heights` with `reaction 12`): the first reference player, 0.2 s late; it takes a\n"
       << "  flashing shell for a deadly one and plans only over fourteen holding heights.\n\n"
       << "Made by `" << report.command << "`; do not edit by hand.\n";
    for (const ReportSection& s : sections) {
        md << "\n## " << s.title << "\n\n";
        s.write(report, md);
    }
    md << '\n' << sortie::bomb_report(assets, seeds, report.missions());
    std::ofstream(out_path) << md.str();
    std::cout << md.str();
    return 0;
}

// Every fault ends the tool here, with its message: content at its place, or a worker that failed.
int main(int argc, char** argv) {
    try {
        return playtest(argc, argv);
    } catch (const std::exception& e) {  // a ContentError, or a worker's failure
        std::cerr << "playtest: " << e.what() << "\n";
        return 1;
    }
}
