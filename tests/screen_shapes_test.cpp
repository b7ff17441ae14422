// Every screen shape, through the real renderer (SDL's software renderer on the dummy driver):
// phones of several shapes and pixel ratios, the view's own shape and a wide desktop window.
// On each: no seam row across the sky on the title, the menus or in a flight; the aircraft at
// the ceiling, and whatever can hit it, drawn whole below the HUD band, with every gauge inside
// the band; and the ground strip drawn from a flight's first frame to its last.
#include <algorithm>
#include <cstdlib>

#include "flight/collision_layers.h"
#include "shell/flight_view.h"
#include "game_fixture.h"
#include "shell/game_view.h"
#include "software_screen.h"

namespace sortie {
namespace {

struct Shape {
    int width, height;
};

struct Rgb {
    int r, g, b;
};
Rgb rgb(std::uint32_t p) { return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)}; }
int brightness(Rgb c) { return c.r + c.g + c.b; }

class ScreenShapes : public GameFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        screen_.open(GetParam().width, GetParam().height);
        if (HasFatalFailure()) return;
        write_save(R"({"llc":16})");
        boot();
        screen_.renderer().prepare_zoom(GameView::outmost_zoom());
        screen_.renderer().set_tiles(GameView(game()).tile_prefabs());
    }
    Camera& camera() { return *main().bomber->camera; }
    std::vector<std::uint32_t> frame() { return screen_.frame(game().world, camera()); }
    const ScreenFrame& shown() { return screen_.renderer().frame(); }
    const Lens& lens() { return screen_.renderer().lens(); }
    // The output row that shows the world line `y` in the last frame.
    int row_of(double world_y) { return static_cast<int>(lens().to_screen({0, world_y}).y * shown().scale); }

    // The rows from `first_row` to `last_row` drawn darker than the rows on both sides of them,
    // which are alike, across nearly the whole width: a seam, a line of one row through what is
    // otherwise one surface (the edge of a picture has different sides).
    std::vector<int> seam_rows(const std::vector<std::uint32_t>& px, int first_row, int last_row) const {
        const int w = screen_.width(), h = std::min(screen_.height(), last_row);
        std::vector<int> seams;
        for (int y = std::max(1, first_row); y + 1 < h; ++y) {
            int dark = 0;
            for (int x = 0; x < w; ++x) {
                const auto at = [&](int row) { return brightness(rgb(px[static_cast<std::size_t>(row * w + x)])); };
                const int mid = at(y), above = at(y - 1), below = at(y + 1);
                if (mid + 12 < above && mid + 12 < below && std::abs(above - below) <= 12) ++dark;
            }
            if (dark * 10 >= w * 9) seams.push_back(y);
        }
        return seams;
    }
    void expect_no_seam(const char* what, int first_row = 0, int last_row = 1 << 30) {
        const auto seams = seam_rows(frame(), first_row, last_row);
        EXPECT_TRUE(seams.empty()) << what << ": " << seams.size() << " seam rows, the first at " << (seams.empty() ? -1 : seams[0]);
    }
    // The share of the output row showing world line `y` that is bare backdrop, no ground drawn.
    double bare_share(const std::vector<std::uint32_t>& px, double world_y) {
        const int row = std::clamp(row_of(world_y), 0, screen_.height() - 1);
        const Color bare = sky_at(world_y);
        int n = 0;
        for (int x = 0; x < screen_.width(); ++x) {
            const Rgb c = rgb(px[static_cast<std::size_t>(row * screen_.width() + x)]);
            n += c.r == bare.r && c.g == bare.g && c.b == bare.b;
        }
        return static_cast<double>(n) / screen_.width();
    }

    SoftwareScreen screen_;
};

TEST_P(ScreenShapes, NoSeamRowOnTheTitleTheMenusOrInAFlight) {
    wait(2.5);
    expect_no_seam("the title");
    ASSERT_TRUE(press("start"));
    wait(1.5);
    expect_no_seam("the main menu");
    ASSERT_TRUE(press("missions"));
    wait(1.5);
    expect_no_seam("mission select");
    sim->run(Scenario::parse("invulnerable on; autopilot hold", "test"));
    ASSERT_TRUE(press("mission:9"));
    for (int s = 0; s < 8; ++s) {
        wait(s == 0 ? 0.1 : 1.3);
        frame();
        // The HUD band's foot and the ground's outline are dark lines across the screen: the
        // sky between them is looked at.
        expect_no_seam("a flight", static_cast<int>(shown().hud_bottom * shown().scale) + 2, row_of(2400));
    }
}

TEST_P(ScreenShapes, TheAircraftAtTheCeilingAndWhatCanHitItStandWholeBelowTheHudBand) {
    sim->run(Scenario::parse("wait 2.5; press start; press missions; invulnerable on", "test"));
    ASSERT_TRUE(press("mission:16"));  // flak from its first phase
    const Bomber& bomber = *main().bomber;
    int at_ceiling = 0, near_threats = 0, words_seen = 0;
    for (int tick = 0; tick < 60 * 40 && main().runs_under_way > 0; ++tick) {
        if (tick % 12 == 0) game().apply(Input{Input::Kind::Tap, ""});  // five taps a second
        sim->run_ticks(1);
        if (bomber.flag != 1 || bomber.position.y > kTuning.aircraft.tap_ceiling) continue;
        ++at_ceiling;
        screen_.renderer().digest(game().world, camera(), nullptr);  // frames it up, as a draw does
        const double band = shown().hud_bottom, zoom = lens().zoom;
        const Vec2 canvas = shown().canvas;
        const Vec2 plane = lens().to_screen(bomber.global_position());
        ASSERT_GE(plane.y - 33 * zoom, band) << "the aircraft's picture under the HUD band, at y " << bomber.position.y;
        ASSERT_TRUE(plane.x - 66 * zoom >= 0 && plane.x + 66 * zoom <= canvas.x && plane.y + 33 * zoom <= canvas.y) << "the aircraft out of the screen";
        // Whatever could touch the aircraft here: a solid body near its height, its picture whole.
        for (const Node* n : game().world.root().children) {
            if (n->kind() != NodeKind::Body) continue;
            const auto& b = static_cast<const Body&>(*n);
            if (!((b.layers | b.layers_later) & kSolidToAircraft) || b.box.half.y <= 0) continue;
            const double gap = std::abs(b.global_position().y + b.box.centre.y - bomber.position.y) - b.box.half.y - bomber.box.half.y;
            if (gap > 0) continue;
            ++near_threats;
            const Vec2 at = lens().to_screen(b.global_position());
            const double half_h = n->name == "AckAckShell" ? 48 : 14;
            if (at.x < 0 || at.x > canvas.x) continue;
            EXPECT_GE(at.y - half_h * zoom, band) << n->name << " drawn under the HUD band";
        }
        // No narration over what can hit the aircraft: the missiles and shells are drawn after it.
        bool threat_drawn = false;
        for (const LookPiece& piece : screen_.renderer().last_seen()) {
            if (const auto* p = std::get_if<PicturePiece>(&piece)) {
                threat_drawn = threat_drawn || p->file->rfind("missile/", 0) == 0 || p->file->rfind("ackack/", 0) == 0;
            }
            const auto* w = std::get_if<WordsPiece>(&piece);
            if (w && w->text == bomber.instructions->text) {
                EXPECT_FALSE(threat_drawn) << "'" << w->text << "' drawn over the missiles and shells";
            }
        }
        // No words over the aircraft.
        for (const LookPiece& piece : screen_.renderer().last_seen()) {
            const auto* w = std::get_if<WordsPiece>(&piece);
            if (!w || w->at.y < band) continue;
            const Vec2 size = screen_.renderer().words_size(*w);
            const double left = w->align == Align::Left ? w->at.x : w->align == Align::Centre ? w->at.x - size.x / 2 : w->at.x - size.x;
            const double top = w->middle ? w->at.y - size.y / 2 : w->at.y;
            ++words_seen;
            EXPECT_FALSE(left < plane.x + 66 * zoom && left + size.x > plane.x - 66 * zoom && top < plane.y + 33 * zoom &&
                         top + size.y > plane.y - 33 * zoom)
                << "'" << w->text << "' over the aircraft";
        }
        // Every gauge inside the band, its right end clear for the pause button.
        for (const Node* n : camera().children) {
            if (!n->visible_in_tree()) continue;
            // Where the renderer puts what the camera carries: its place in the view, unzoomed.
            const Vec2 at = shown().from_view(camera().to_screen(camera().global_position()) + n->position);
            if (n->kind() == NodeKind::Label && static_cast<const Label*>(n)->text != " ") {
                EXPECT_LE(at.y + static_cast<const Label*>(n)->size * 1.25, band) << n->name << " below the HUD band";
            }
            if (n->kind() == NodeKind::ProgressBar) {
                const auto* bar = static_cast<const ProgressBar*>(n);
                EXPECT_LE(at.y + bar->size.y / 2 + 3, band) << "the progress bar below the HUD band";
                EXPECT_LE(at.x + bar->size.x / 2 + 3, shown().view_origin.x + kViewSize.x - 100) << "the progress bar in the pause button's corner";
            }
        }
    }
    EXPECT_GT(at_ceiling, 60 * 10) << "five taps a second hold the aircraft at the ceiling";
    EXPECT_GT(near_threats, 0) << "flak came near the aircraft there";
    EXPECT_GT(words_seen, 0) << "narration shown there";
}

TEST_P(ScreenShapes, TheGroundIsDrawnFromAFlightsFirstFrameToItsLast) {
    sim->run(Scenario::parse("wait 2.5; press start; press missions", "test"));
    for (int mission : {1, 2}) {
        ASSERT_TRUE(press("mission:" + std::to_string(mission)));
        // Left to fall: the crash, its card and the aircraft's return to mission select.
        int frames = 0;
        for (int tick = 0; main().runs_under_way > 0 && tick < 60 * 30; ++tick) {
            sim->run_ticks(1);
            if (main().bomber->flag != 1 && main().bomber->global_position().x < kFlightZoneLeft) break;
            if (tick > 120 && tick % 15) continue;  // every frame of the first two seconds
            const auto px = frame();
            ++frames;
            if (bare_share(px, 2455) >= 0.01) screen_.save(::testing::TempDir() + "bare_ground.png");
            ASSERT_LT(bare_share(px, 2455), 0.01) << "bare ground in mission " << mission << " at tick " << tick;
        }
        EXPECT_GT(frames, 120);
        sim->run(Scenario::parse("until-idle", "test"));
        if (main().screen_shown() != Screen::MissionSelect) {
            ASSERT_TRUE(press("missions"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(Shape{390, 844}, Shape{780, 1688}, Shape{1170, 2532}, Shape{450, 800}, Shape{400, 700},
                                           Shape{540, 1170}, Shape{720, 1280}, Shape{1400, 900}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace sortie
