// The flight's view: the ground, the aircraft and every bomb's burst stay in the picture at any
// height, the aircraft stays big enough to read on a phone, and everything spawned still enters
// from beyond the right edge. Flown over every mission, unbroken.
#include "game_fixture.h"
#include "shipped_spawns.h"

namespace sortie {
namespace {

constexpr double kBomberLength = 132;             // the bomber's picture, in world pixels
constexpr double kCssPerLogical = 390.0 / 720.0;  // a phone 390 CSS px wide shows the 720 px view
constexpr double kGroundLine = 2420;              // the surface of the ground and sea tiles
constexpr double kSpawnLeftEdge = 780;            // the left edge of the widest object made at x 1000

struct Flight {
    int mission;
    const char* pilot;   // "hold": level near the start; "storm": taps every tick, at the ceiling
};

class FlightView : public GameFixture, public ::testing::WithParamInterface<Flight> {};

TEST_P(FlightView, ShowsTheGroundTheAircraftAndEveryBurst) {
    const Flight f = GetParam();
    write_save(R"({"llc":16})");
    boot();
    wait(2);
    ASSERT_TRUE(press("start"));
    ASSERT_TRUE(press("missions"));
    const bool storm = std::string(f.pilot) == "storm";
    sim->run(Scenario::parse(storm ? "invulnerable on" : "invulnerable on; autopilot hold", "test"));
    ASSERT_TRUE(press("mission:" + std::to_string(f.mission)));
    const Bomber& bomber = *main().bomber;
    const Camera& camera = *bomber.camera;
    std::array<std::string, 2> seen{"fall", "fall"};
    int bursts = 0, ticks = 0;
    double highest = 1e9;
    while (main().runs_under_way > 0) {
        if (storm) game().apply(Input{Input::Kind::Tap, ""});
        sim->run_ticks(1);
        if (bomber.flag != 1) continue;
        ++ticks;
        const Area shown = camera.shown_area();
        highest = std::min(highest, bomber.position.y);
        ASSERT_TRUE(shown.contains(bomber.global_position())) << "the aircraft at y " << bomber.position.y;
        ASSERT_GE(shown.max.y, kGroundLine + 10) << "the ground in view, aircraft at y " << bomber.position.y;
        ASSERT_LE(shown.max.x, kSpawnLeftEdge + 1e-9) << "spawns enter from beyond the right edge";
        ASSERT_GE(kBomberLength * camera.shown_zoom * kCssPerLogical, 40) << "the bomber stays 40 CSS px long";
        for (std::size_t i = 0; i < 2; ++i) {
            const Bomb& bomb = *main().bombs[i];
            if (bomb.anim == "explode" && seen[i] == "fall") {
                ++bursts;
                const Vec2 blast = bomb.global_position();
                EXPECT_TRUE(shown.contains(blast - Vec2{kTuning.bombs.blast_half_width, 0}) && shown.contains(blast + Vec2{kTuning.bombs.blast_half_width, 0}))
                    << "bomb " << i + 1 << " bursts out of view: x " << blast.x << ", view from " << shown.min.x;
            }
            seen[i] = bomb.anim;
        }
    }
    EXPECT_GT(ticks, 60 * 30);
    EXPECT_EQ(bursts, 2) << "each mission drops both bombs";
    if (storm) {
        EXPECT_LT(highest, 340) << "the storm reached the ceiling";
    }
}

std::vector<Flight> every_mission() {
    std::vector<Flight> all;
    for (int k = 1; k <= shipped_missions().count(); ++k) all.push_back({k, "hold"});
    for (int k : {2, 9}) all.push_back({k, "storm"});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Missions, FlightView, ::testing::ValuesIn(every_mission()),
                         [](const auto& info) { return "Mission" + std::to_string(info.param.mission) + "_" + info.param.pilot; });

}  // namespace
}  // namespace sortie
