// GameFixture: a whole game on a fresh data folder, with its trace collected for assertions.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "headless/asset_paths.h"
#include "headless/simulator.h"
#include "headless/temp_folder.h"

namespace sortie {

class GameFixture : public ::testing::Test {
protected:
    ~GameFixture() override { sim.reset(); }  // the game goes before its folder

    // Writes the save file as a player's earlier run left it.
    void write_save(const std::string& text) { std::ofstream(folder + "/data.json") << text; }
    std::optional<std::string> read_file(const std::string& name) const {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(folder + "/" + name, ec)) return std::nullopt;
        std::ifstream in(folder + "/" + name);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Starts the game; call after any write_save. With `ad_log`, the ad manager's lines go there,
    // and `fake_ads` gives the game a stand-in ad service.
    void boot(std::uint64_t seed = 1, std::ostream* ad_log = nullptr, bool fake_ads = false) {
        SimOptions options;
        options.seed = seed;
        options.data_dir = folder;
        options.assets_dir = assets_beside_executable();
        options.fake_ads = fake_ads;
        if (ad_log) options.ad_log = ad_log;
        sim.emplace(options);
        sim->set_trace([this](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); });
        sim->start();
    }
    void wait(double seconds) { sim->run_ticks(ticks_for(seconds)); }
    bool press(const std::string& control) { return game().apply(Input{Input::Kind::Press, control}); }
    Game& game() { return sim->game(); }
    Main2D& main() { return game().main; }

    // The trace events of one kind, in order.
    std::vector<nlohmann::json> events(const std::string& ev) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : trace) if (e["ev"] == ev) out.push_back(e);
        return out;
    }

    TempFolder temp{"sortie-test"};
    const std::string folder = temp.path();
    std::optional<Simulator> sim;
    std::vector<nlohmann::json> trace;
};

}  // namespace sortie
