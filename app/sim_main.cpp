// sortie-sim: the whole game, headless, driven by a scenario; writes the trace.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "missions/script_parser.h"
#include "platform/core/asset_error.h"
#include "platform/headless/asset_paths.h"
#include "platform/headless/replay.h"
#include "platform/headless/simulator.h"
#include "platform/headless/temp_folder.h"

namespace {

constexpr const char* kUsage =
    "usage: sortie-sim [--seed N] [--data-dir DIR] [--ads none|fake] [--reaction TICKS] [--trace FILE|-] [--record FILE] "
    "(--scenario FILE | -e 'CMD; CMD; ...' | --replay FILE)\n";

int usage_error(const std::string& message) {
    std::cerr << "sortie-sim: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    sortie::SimOptions options;
    options.assets_dir = sortie::assets_beside_executable();
    std::string trace_path = "-", scenario_file, inline_text, record_path, replay_path;
    bool have_inline = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--seed") {
            if (!(v = value())) return usage_error("--seed needs a number");
            char* end = nullptr;
            options.seed = std::strtoull(v, &end, 10);
            if (*v == '\0' || *end != '\0') return usage_error(std::string("--seed needs a number, not '") + v + "'");
        } else if (arg == "--reaction") {
            if (!(v = value())) return usage_error("--reaction needs a number of ticks");
            char* end = nullptr;
            const long ticks = std::strtol(v, &end, 10);
            if (*v == '\0' || *end != '\0' || ticks < 0 || ticks > 600) {
                return usage_error(std::string("--reaction needs ticks from 0 to 600, not '") + v + "'");
            }
            options.reaction = static_cast<int>(ticks);
        } else if (arg == "--data-dir") {
            if (!(v = value())) return usage_error("--data-dir needs a folder");
            options.data_dir = v;
        } else if (arg == "--ads") {
            if (!(v = value()) || (std::string(v) != "none" && std::string(v) != "fake")) return usage_error("--ads takes none or fake");
            options.fake_ads = std::string(v) == "fake";
        } else if (arg == "--trace") {
            if (!(v = value())) return usage_error("--trace needs a file or -");
            trace_path = v;
        } else if (arg == "--scenario") {
            if (!(v = value())) return usage_error("--scenario needs a file");
            scenario_file = v;
        } else if (arg == "--record") {
            if (!(v = value())) return usage_error("--record needs a file");
            record_path = v;
        } else if (arg == "--replay") {
            if (!(v = value())) return usage_error("--replay needs a file");
            replay_path = v;
        } else if (arg == "-e") {
            if (!(v = value())) return usage_error("-e needs commands");
            inline_text = v;
            have_inline = true;
        } else {
            return usage_error("unknown option '" + arg + "'");
        }
    }
    if ((scenario_file.empty() ? 0 : 1) + (have_inline ? 1 : 0) + (replay_path.empty() ? 0 : 1) != 1) {
        return usage_error("give exactly one of --scenario, -e and --replay");
    }

    std::ofstream trace_file;
    std::ostream* trace_out = &std::cout;
    if (trace_path != "-") {
        trace_file.open(trace_path);
        if (!trace_file) return usage_error("cannot write trace '" + trace_path + "'");
        trace_out = &trace_file;
    }
    auto trace_sink = [trace_out](const std::string& line) { *trace_out << line << '\n'; };

    if (!replay_path.empty()) {
        std::ifstream in(replay_path);
        if (!in) return usage_error("cannot read replay '" + replay_path + "'");
        try {
            sortie::play_replay(in, replay_path, options.assets_dir, trace_sink);
        } catch (const sortie::ScenarioError& e) {
            std::cerr << e.what() << "\n";
            return 2;
        } catch (const sortie::AssetError& e) {
            std::cerr << "sortie-sim: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }

    sortie::Scenario scenario;
    try {
        if (have_inline) {
            scenario = sortie::Scenario::parse(inline_text, "-e");
        } else {
            std::ifstream in(scenario_file);
            if (!in) return usage_error("cannot read scenario '" + scenario_file + "'");
            std::ostringstream text;
            text << in.rdbuf();
            scenario = sortie::Scenario::parse(text.str(), scenario_file);
        }
    } catch (const sortie::ScenarioError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }

    sortie::TempFolder temp("sortie-sim");
    if (options.data_dir.empty()) {
        if (temp.path().empty()) return usage_error("cannot make a temporary data folder");
        options.data_dir = temp.path();
    }

    // The trace owns standard output when it is written there; the ad log then goes to stderr.
    options.ad_log = trace_path == "-" ? &std::cerr : &std::cout;
    try {
        sortie::Simulator sim(options);
        sim.set_trace(trace_sink);
        std::ofstream record_file;
        if (!record_path.empty()) {
            record_file.open(record_path);
            if (!record_file) return usage_error("cannot write '" + record_path + "'");
            sim.record_to(record_file);
        }
        sim.start();
        sim.run(scenario);
        if (!record_path.empty()) sim.finish_recording();
    } catch (const sortie::ScenarioError& e) {
        trace_out->flush();
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const sortie::AssetError& e) {
        std::cerr << "sortie-sim: " << e.what() << "\n";
        return 1;
    } catch (const sortie::ScriptError& e) {
        std::cerr << "sortie-sim: broken mission script: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
