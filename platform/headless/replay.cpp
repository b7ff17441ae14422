// play_replay: the header sets the seed, the ad service and the save file; each later line is
// "TICK what", applied once the clock has reached TICK.
#include "platform/headless/replay.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/headless/temp_folder.h"

namespace sortie {

// Reads the input whole, then walks it once with a shared index: header lines fill the options and
// the data folder, and the lines after them drive the simulator. The header has to be finished
// before the Simulator is built, because it is constructed from those options and start-up loads
// data.json. The sink is attached before start() so that start-up is traced too. A replay finishes
// normally only through its 'end' line.
void play_replay(std::istream& in, const std::string& file, const std::string& assets_dir, Trace::Sink sink) {
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    auto fail = [&](std::size_t i, const std::string& message) {
        throw ScenarioError(file + ":" + std::to_string(i + 1) + ":1: " + message);
    };
    if (lines.empty() || lines[0] != "sortie-replay 1") fail(0, "not a replay (it starts 'sortie-replay 1')");

    TempFolder folder("sortie-replay");
    SimOptions options;
    options.data_dir = folder.path();
    options.assets_dir = assets_dir;
    std::size_t i = 1;
    // The first line with any other key stops this loop without advancing i, so the loop below
    // reads that same line as input.
    for (; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::string key;
        words >> key;
        if (key == "seed") words >> options.seed;
        else if (key == "ads") options.fake_ads = lines[i].substr(4) == "fake";
        else if (key == "save") std::ofstream(folder.path() + "/data.json") << lines[i].substr(5) << "\n";
        else break;
        // Only a seed that is missing or not a number fails here, since the other keys read
        // nothing more from words.
        if (words.fail()) fail(i, "a damaged header line");
    }

    Simulator sim(options);
    sim.set_trace(std::move(sink));
    sim.start();
    Game& game = sim.game();
    for (; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        Tick tick = 0;
        std::string what;
        if (!(words >> tick >> what)) fail(i, "expected 'TICK what'");
        // Equal ticks are allowed: two lines at tick 120 are applied in file order with no tick
        // run between them.
        if (tick < game.world.scheduler.now()) fail(i, "the ticks go backwards");
        while (game.world.scheduler.now() < tick) game.tick();
        std::string rest;
        std::getline(words, rest);
        // Only the one separating space goes; the rest of the text reaches press unchanged.
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        // The ticks up to the end line's own have already run, so their trace lines are written;
        // lines after it are not looked at.
        if (what == "end") return;
        if (what == "tap") game.apply(Input{Input::Kind::Tap, ""});
        else if (what == "press") game.apply(Input{Input::Kind::Press, rest});
        else if (what == "invulnerable") game.main.bomber->mask = rest == "on" ? 0 : kSolidToAircraft;
        else if (what == "ad") {
            std::istringstream args(rest);
            std::vector<std::string> parts;
            for (std::string a; args >> a;) parts.push_back(a);
            // A resize goes straight to the handlers and needs no ad service. Other events need
            // the fake one: "reward coins 25" reports "reward" with the arguments "coins" and
            // "25", and is skipped without it.
            if (!parts.empty() && parts[0] == "resize") {
                for (auto& handler : game.world.on_screen_resized) handler();
            } else if (sim.fake_ads() && !parts.empty()) {
                sim.fake_ads()->report(parts[0], {parts.begin() + 1, parts.end()});
            }
        } else {
            fail(i, "unknown input '" + what + "'");
        }
    }
    fail(lines.size() - 1, "the replay has no 'end'");
}

}  // namespace sortie
