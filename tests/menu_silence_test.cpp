// The flight's sounds end with the flight: recorded through SDL's disk audio driver, the mixer's
// real output, a mission select reached after a crash is silent with the music switched off,
// where the flight before it was loud with wind and engine.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "sdl/audio.h"
#include "game_fixture.h"

namespace sortie {
namespace {

class MenuSilence : public GameFixture {
protected:
    void SetUp() override {
        recording_ = folder + "/out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "10", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_TRUE(audio_.open()) << SDL_GetError();
        const std::string assets = assets_beside_executable();
        // Loaded as the game loads them: each file with where in its sound it begins.
        auto starts = read_sound_starts(assets);
        for (const char* s : {"up", "cruise", "wind", "crash", "explosion", "music1", "music2", "music3"}) {
            ASSERT_TRUE(audio_.load(s, assets + "sounds/" + s + ".ogg", starts[s])) << s;
        }
        write_save(R"({"llc":16,"musicsound":0})");
        boot();
        game().world.audio = &audio_;
        wait(2.5);
    }
    void TearDown() override {
        game().world.audio = nullptr;
        SDL_Quit();
    }
    // The loudness (RMS of 16-bit samples) of what the mixer plays over the next `seconds` of
    // real time, the game standing still meanwhile.
    double loudness_over(double seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // what was queued plays out
        const auto from = std::filesystem::file_size(recording_);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const auto to = std::filesystem::file_size(recording_);
        std::ifstream in(recording_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<std::int16_t> samples((to - from) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        EXPECT_GT(samples.size(), 10000u) << "the recording ran";
        double sum = 0;
        for (std::int16_t v : samples) sum += double(v) * v;
        return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
    }

    std::string recording_;
    SdlAudio audio_;
};

TEST_F(MenuSilence, AMenuAfterAFlightHearsNoWindOrEngine) {
    ASSERT_TRUE(press("start"));
    ASSERT_TRUE(press("missions"));
    EXPECT_LT(loudness_over(0.5), 1) << "music off: the menu is silent before any flight";
    ASSERT_TRUE(press("mission:3"));
    wait(1.5);
    EXPECT_GT(loudness_over(0.5), 100) << "a flight is loud with wind and engine";
    sim->run(Scenario::parse("until-idle max 60", "test"));  // falls, crashes, returns
    ASSERT_EQ(main().screen_shown(), Screen::MissionSelect);
    wait(0.5);
    EXPECT_LT(loudness_over(1.0), 1) << "the wind and engine play on over the menu";
}

}  // namespace
}  // namespace sortie
