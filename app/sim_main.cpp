// sortie-sim: the whole game, headless, driven by a scenario; writes the trace.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/content_error.h"
#include "engine/language.h"
#include "engine/shown_word.h"
#include "engine/small_file.h"
#include "headless/asset_paths.h"
#include "headless/replay.h"
#include "headless/simulator.h"
#include "headless/temp_folder.h"
#include "shell/settings.h"

namespace {

constexpr const char* kUsage =
    "usage: sortie-sim [--version] [--seed N] [--data-dir DIR] [--ads none|fake] [--reaction TICKS] [--trace FILE|-|none] [--record FILE] "
    "(--scenario FILE | -e 'CMD; CMD; ...' | --replay FILE)\n"
    "The words are in the system's language (LC_ALL, LC_MESSAGES, LANG), or SORTIE_LANG's (en, es).\n";

// The trace's lines, gathered and written out in large blocks: a whole mission is a few writes.
class TraceStream {
public:
    explicit TraceStream(std::ostream& out) : out_(out) {}
    ~TraceStream() { flush(); }
    TraceStream(const TraceStream&) = delete;
    TraceStream& operator=(const TraceStream&) = delete;

    void add(const std::string& line) {
        pending_ += line;
        pending_ += '\n';
        if (pending_.size() >= kBlock) flush();
    }
    // Has the trace write its lines straight into a block of its own, each full one written
    // here as it stands.
    void feed_from(sortie::Trace& trace) {
        trace.set_block(kBlock, [this](std::string_view block) {
            flush();
            write(block);
        });
    }
    void flush() {
        write(pending_);
        pending_.clear();
    }

private:
    void write(std::string_view text) {
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
        out_.flush();
    }

    static constexpr std::size_t kBlock = 1 << 16;
    std::ostream& out_;
    std::string pending_;
};

int usage_error(const std::string& message) {
    std::cerr << "sortie-sim: " << message << "\n" << kUsage;
    return 2;
}

// The whole text of a file named on the command line; nothing, with `why` set, when it is not
// an ordinary file that can be read (a folder, a FIFO that would wait for a writer for ever, a
// device that never ends) or is larger than any scenario or replay could be.
std::optional<std::string> read_input(const std::string& path, std::string& why) {
    constexpr std::size_t kLargestInput = 64 << 20;  // a replay of four hours of taps is some 2 MB
    return sortie::read_small_file(path, kLargestInput, &why);
}

// Plays the replay, or the scenario (recording it when asked). Throws ContentError for a fault
// in what it reads.
int simulate(sortie::SimOptions options, const std::string& trace_path, const sortie::Trace::Sink& trace_sink,
             TraceStream* trace_stream, const std::string& scenario_file, const std::string* inline_text, const std::string& record_path,
             const std::string& replay_path) {
    if (!replay_path.empty()) {
        std::string why;
        const auto text = read_input(replay_path, why);
        if (!text) return usage_error("cannot read replay " + sortie::shown_word(replay_path) + ": " + why);
        std::istringstream in(*text);
        sortie::play_replay(in, replay_path, options.assets_dir, trace_sink, sortie::kLongestReplay, options.language);
        return 0;
    }

    sortie::Scenario scenario;
    if (inline_text) {
        scenario = sortie::Scenario::parse(*inline_text, "-e");
    } else {
        std::string why;
        const auto text = read_input(scenario_file, why);
        if (!text) return usage_error("cannot read scenario " + sortie::shown_word(scenario_file) + ": " + why);
        scenario = sortie::Scenario::parse(*text, scenario_file);
    }

    std::optional<sortie::TempFolder> temp;
    if (options.data_dir.empty()) {
        temp.emplace("sortie-sim");
        if (temp->path().empty()) return usage_error("cannot make a temporary data folder");
        options.data_dir = temp->path();
    } else {
        // A folder named but not there yet is made, as the game makes its own data folder.
        std::error_code ec;
        std::filesystem::create_directories(options.data_dir, ec);
        if (!std::filesystem::is_directory(options.data_dir, ec)) {
            return usage_error("--data-dir " + sortie::shown_word(options.data_dir) + " is not a folder and cannot be made one");
        }
    }

    // The trace owns standard output when it is written there; the ad log then goes to stderr.
    options.ad_log = trace_path == "-" ? &std::cerr : &std::cout;
    sortie::Simulator sim(options);
    // A scenario's trace lines go straight into the stream's block, with no line of their own.
    if (trace_stream) trace_stream->feed_from(sim.game().world.trace);
    std::ofstream record_file;
    if (!record_path.empty()) {
        record_file.open(record_path);
        if (!record_file) return usage_error("cannot write " + sortie::shown_word(record_path));
        sim.record_to(record_file);
    }
    sim.start();
    sim.run(scenario);
    if (!record_path.empty()) sim.finish_recording();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    sortie::SimOptions options;
    options.assets_dir = sortie::assets_beside_executable();
    options.language = sortie::choose_language(sortie::locale_variables(), sortie::languages_in(options.assets_dir));
    std::string trace_path = "-", scenario_file, inline_text, record_path, replay_path;
    bool have_inline = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--version") {
            std::cout << "sortie-sim " << sortie::settings::kVersion << "\n";
            return 0;
        } else if (arg == "--seed") {
            if (!(v = value())) return usage_error("--seed needs a number");
            char* end = nullptr;
            options.seed = std::strtoull(v, &end, 10);
            if (*v == '\0' || *end != '\0') return usage_error("--seed needs a number, not " + sortie::shown_word(v));
        } else if (arg == "--reaction") {
            if (!(v = value())) return usage_error("--reaction needs a number of ticks");
            char* end = nullptr;
            const long ticks = std::strtol(v, &end, 10);
            if (*v == '\0' || *end != '\0' || ticks < 0 || ticks > 600) {
                return usage_error("--reaction needs ticks from 0 to 600, not " + sortie::shown_word(v));
            }
            options.reaction = static_cast<int>(ticks);
        } else if (arg == "--data-dir") {
            if (!(v = value())) return usage_error("--data-dir needs a folder");
            options.data_dir = v;
        } else if (arg == "--ads") {
            if (!(v = value()) || (std::string(v) != "none" && std::string(v) != "fake")) return usage_error("--ads takes none or fake");
            options.fake_ads = std::string(v) == "fake";
        } else if (arg == "--trace") {
            if (!(v = value())) return usage_error("--trace needs a file, - or none");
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
            return usage_error("unknown option " + sortie::shown_word(arg));
        }
    }
    if ((scenario_file.empty() ? 0 : 1) + (have_inline ? 1 : 0) + (replay_path.empty() ? 0 : 1) != 1) {
        return usage_error("give exactly one of --scenario, -e and --replay");
    }

    std::ofstream trace_file;
    std::ostream* trace_out = &std::cout;
    if (trace_path != "-" && trace_path != "none") {
        trace_file.open(trace_path, std::ios::binary);
        if (!trace_file) return usage_error("cannot write trace " + sortie::shown_word(trace_path));
        trace_out = &trace_file;
    }
    TraceStream stream(*trace_out);
    sortie::Trace::Sink trace_sink;
    if (trace_path != "none") trace_sink = [&stream](const std::string& line) { stream.add(line); };

    // One report for every fault in what was read: the scenario or replay given (exit 2, its place
    // first so that editors jump to it) or the game's own content (exit 1).
    const std::string input = !replay_path.empty() ? replay_path : have_inline ? "-e" : scenario_file;
    try {
        return simulate(options, trace_path, trace_sink, trace_sink ? &stream : nullptr, scenario_file,
                        have_inline ? &inline_text : nullptr, record_path, replay_path);
    } catch (const sortie::ContentError& e) {
        stream.flush();
        if (e.file == input) {
            std::cerr << e.what() << "\n";
            return 2;
        }
        std::cerr << "sortie-sim: " << e.what() << "\n";
        return 1;
    }
}
