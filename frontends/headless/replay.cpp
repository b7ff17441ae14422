// play_replay: the header sets the seed, the ad service and the save file; each later line is
// "TICK what", applied once the clock has reached TICK.
#include "headless/replay.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/shown_word.h"
#include "headless/temp_folder.h"

namespace sortie {
namespace {

// A line's first word and what follows the one space after it.
std::pair<std::string, std::string> key_and_value(const std::string& line) {
    const auto space = line.find(' ');
    if (space == std::string::npos) return {line, ""};
    return {line.substr(0, space), line.substr(space + 1)};
}

}  // namespace

void play_replay(std::istream& in, const std::string& file, const std::string& assets_dir, Trace::Sink sink,
                 Tick longest, const std::string& language) {
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        // A replay that went through an editor or a mail program on another system.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    if (!lines.empty()) lines[0] = std::string(without_byte_order_mark(lines[0]));
    auto fail = [&](std::size_t i, const std::string& message) {
        throw ContentError(file, static_cast<int>(i) + 1, 1, message);
    };
    if (lines.empty() || lines[0] != "sortie-replay 1") fail(0, "not a replay (it starts 'sortie-replay 1')");

    TempFolder folder("sortie-replay");
    SimOptions options;
    options.data_dir = folder.path();
    options.assets_dir = assets_dir;
    options.language = language;
    std::size_t i = 1;
    for (; i < lines.size(); ++i) {
        const auto [key, value] = key_and_value(lines[i]);
        if (key == "seed") {
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), options.seed);
            if (value.empty() || ec != std::errc() || p != value.data() + value.size()) {
                fail(i, "expected 'seed N', found " + shown_word(lines[i]));
            }
        } else if (key == "ads") {
            if (value != "fake" && value != "none") fail(i, "expected 'ads none' or 'ads fake', found " + shown_word(lines[i]));
            options.fake_ads = value == "fake";
        } else if (key == "save") {
            std::ofstream(folder.path() + "/data.json") << value << "\n";
        } else {
            break;
        }
    }

    Simulator sim(options);
    sim.set_trace(std::move(sink));
    sim.start();
    Game& game = sim.game();
    for (; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        Tick tick = 0;
        std::string what;
        if (!(words >> tick >> what)) fail(i, "expected 'TICK what', found " + shown_word(lines[i]));
        if (tick < game.world.scheduler.now()) fail(i, "the ticks go backwards");
        if (tick > longest) fail(i, "tick " + std::to_string(tick) + " is beyond the longest replay (" + std::to_string(longest) + ")");
        // A count-in lets no input act and leaves the clock where it stands: it was over when
        // the run went on, so it is here too.
        while (game.world.scheduler.now() < tick || game.counting_in()) game.tick();
        std::string rest;
        std::getline(words, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        if (what == "end") return;
        if (what == "tap") game.apply(Input{Input::Kind::Tap, ""});
        else if (what == "press") {
            if (!is_control_name(rest)) fail(i, "no control is called " + shown_word(rest));
            game.apply(Input{Input::Kind::Press, rest});
        }
        else if (what == "invulnerable") game.main.bomber->mask = rest == "on" ? 0 : kSolidToAircraft;
        else if (what == "ad") {
            // The same events, with the same arguments, as a scenario may give.
            try {
                Scenario::parse("ad " + rest, file);
            } catch (const ContentError&) {
                fail(i, "expected an ad event as a scenario gives it, found " + shown_word(lines[i]));
            }
            std::istringstream args(rest);
            std::vector<std::string> parts;
            for (std::string a; args >> a;) parts.push_back(a);
            if (!parts.empty() && parts[0] == "resize") {
                for (auto& handler : game.world.on_screen_resized) handler();
            } else if (sim.fake_ads() && !parts.empty()) {
                sim.fake_ads()->report(parts[0], {parts.begin() + 1, parts.end()});
            }
        } else {
            fail(i, "unknown input " + shown_word(what));
        }
    }
    fail(lines.size() - 1, "the replay has no 'end'");
}

}  // namespace sortie
