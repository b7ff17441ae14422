// The SDL renderer, drawing through SDL's software renderer on the dummy video driver at a
// phone's fractional scale: frames that depend only on what is shown, and a digest that
// notices every change that is drawn.
#include <set>

#include "game_fixture.h"
#include "sdl/picture_order.h"
#include "sdl/pictures_ahead.h"
#include "shell/game_view.h"
#include "software_screen.h"

namespace sortie {
namespace {

class RendererTest : public GameFixture {
protected:
    void SetUp() override {
        screen_.open(width_, height_);
        if (HasFatalFailure()) return;
        write_save(R"({"llc":16})");
        boot();
    }
    Camera& camera() { return *main().bomber->camera; }
    std::vector<std::uint32_t> frame() { return screen_.frame(game().world, camera()); }
    std::uint64_t digest() { return screen_.renderer().digest(game().world, camera(), nullptr); }
    // A flight's busy moment, held still: only the camera moves, then returns; the pixels of the
    // frame drawn after it came back that differ from the frame before it left.
    std::size_t pixels_left_over() {
        sim->run(Scenario::parse("wait 2.5; press start; press missions; invulnerable on; autopilot hold; press mission:6; wait 20",
                                 "test"));
        const Vec2 view = camera().view;
        const double zoom = camera().shown_zoom;
        const auto before = frame();
        for (const auto& [shift, scale] : {std::pair{Vec2{13.37, 29.71}, 0.83}, std::pair{Vec2{-41.5, -7.25}, 1.0}}) {
            camera().view = view + shift;
            camera().shown_zoom = scale;
            frame();
        }
        camera().view = view;
        camera().shown_zoom = zoom;
        const auto after = frame();
        std::size_t differ = 0;
        for (std::size_t i = 0; i < before.size(); ++i) differ += before[i] != after[i];
        return differ;
    }

    // A phone 390 CSS px wide: 0.54 output pixels per logical pixel, with a column of a pixel
    // beside the view, where the world goes on.
    int width_ = 390, height_ = 693;
    SoftwareScreen screen_;
};

TEST_F(RendererTest, AStillSceneDrawsTheSameFrameAfterTheCameraMovedAndCameBack) {
    EXPECT_EQ(pixels_left_over(), 0u) << "pixels left over from the frames in between";
}

// A window of the view's own shape: the sky alone must paint over every pixel an earlier frame
// drew.
class RendererOfTheViewsShape : public RendererTest {
protected:
    RendererOfTheViewsShape() { width_ = 360, height_ = 640; }
};

TEST_F(RendererOfTheViewsShape, AStillSceneDrawsTheSameFrameAfterTheCameraMovedAndCameBack) {
    EXPECT_EQ(pixels_left_over(), 0u) << "pixels left over from the frames in between";
}

// Idle menus ready the flight's pictures a few at a time, and ask on every pass: once all are
// ready the answer stays no, until a new zoom needs pictures of its own.
TEST_F(RendererTest, WarmUpReadiesEachPictureOnceAndAgainForANewZoom) {
    const std::vector<std::string> sprites = {"missile", "ackack"};
    int made = 0;
    while (screen_.renderer().warm_up(sprites, 1) && made < 1000) ++made;
    EXPECT_GT(made, 0);
    EXPECT_FALSE(screen_.renderer().warm_up(sprites, 1)) << "all ready";
    screen_.renderer().prepare_zoom(0.7);
    EXPECT_TRUE(screen_.renderer().warm_up(sprites, 1)) << "the new zoom's pictures are still to make";
}

// Pictures given back (the title's, once a flight has been shown) are made again as they were
// should they be drawn again.
TEST_F(RendererTest, APictureGivenBackIsDrawnAgainAsItWas) {
    sim->run(Scenario::parse("wait 2.5", "test"));
    const auto before = frame();
    screen_.renderer().retire("title_sky");
    screen_.renderer().retire("title_art");
    screen_.renderer().retire("hills");
    EXPECT_EQ(frame(), before);
}

// The start-up's pictures are made ahead a few a pass: on no budget one frame's pictures a pass,
// the nearest first (the title's before the menus' further away), and in the end every one, for
// the flight's widest view too; a picture drawn before its turn is made there and then, and the
// frame looks as it does with every picture ready.
TEST_F(RendererTest, PicturesComeAheadAFewAPassAndOneDrawnBeforeItsTurnIsMadeAtOnce) {
    const GameView view(game());
    const std::vector<std::string> screens = sprites_nearest_first(game().world, camera().view);
    ASSERT_FALSE(screens.empty());
    auto at = [&](const std::string& sprite) { return std::find(screens.begin(), screens.end(), sprite) - screens.begin(); };
    EXPECT_EQ(screens.front(), "title_art") << "the title's art, hidden behind the logo, first of all";
    EXPECT_LT(at("hills"), at("icon_store")) << "the title's before the main menu's";
    EXPECT_LT(at("icon_store"), at("button_mission")) << "the main menu's before mission select's, further away";
    EXPECT_LT(at("button_mission"), static_cast<long>(screens.size()));

    Renderer& renderer = screen_.renderer();
    PicturesAhead ahead(renderer);
    ahead.plan(screens, view.flight_sprites(), game().world, {});
    int passes = 1;
    EXPECT_TRUE(ahead.make(0));
    sim->run(Scenario::parse("wait 2.5", "test"));
    const auto early = frame();   // the title, its pictures not yet made ahead
    while (ahead.make(0) && passes < 10000) ++passes;
    EXPECT_GT(passes, 40) << "one frame's pictures a pass";
    EXPECT_FALSE(renderer.warm_up(screens, 0, false)) << "every screen's picture ready";
    EXPECT_FALSE(renderer.warm_up(view.flight_sprites(), 0)) << "every flight's picture ready, at both sizes";

    // The title drawn with every picture made ahead, after a change of scale dropped the ones
    // drawn at once.
    renderer.set_scale(2);
    renderer.set_scale(screen_frame(width_, height_).scale);
    ahead.again();
    while (ahead.make(1e9)) {
    }
    EXPECT_TRUE(frame() == early) << "the same title";
}

// At the start the screen the camera looks at (the title, behind the logo) comes first, its
// biggest pictures first of all, then the further screens nearest first as before.
TEST_F(RendererTest, TheShownScreensBiggestPicturesComeFirst) {
    const std::vector<std::string> order = sprites_for_start(game().world, camera().shown_area(), screen_.sprites());
    ASSERT_GE(order.size(), 3u);
    auto at = [&](const std::string& sprite) { return std::find(order.begin(), order.end(), sprite) - order.begin(); };
    EXPECT_EQ(std::set<std::string>(order.begin(), order.begin() + 2), (std::set<std::string>{"hills", "title_art"}))
        << "the title's two big pictures, hidden behind the logo";
    EXPECT_LT(at("title_sky"), at("icon_store")) << "and its sky, before the main menu's";
    EXPECT_LT(at("logo"), at("icon_store")) << "the shown screen's before the main menu's";
    EXPECT_LT(at("icon_store"), at("button_mission")) << "the main menu's before mission select's, further away";
    EXPECT_LT(at("button_mission"), static_cast<long>(order.size()));
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), order.size()) << "each once";
}

// The words of the screen the camera looks at (the title's, hidden behind the logo) are readied
// a few letters a turn between its pictures, so that they are ready long before the pictures
// are; none is made smaller to fit, and they are the title's own.
TEST_F(RendererTest, TheShownScreensWordsComeAheadBetweenItsPictures) {
    const GameView view(game());
    const Area shown = camera().shown_area();
    const std::vector<Handle> words = labels_within(game().world, shown);
    std::set<std::string> texts;
    for (const Handle h : words) {
        const Label* label = game().world.get_as<Label>(h);
        ASSERT_TRUE(label);
        texts.insert(label->text);
        EXPECT_EQ(label->fit_width, 0) << label->text;
    }
    EXPECT_TRUE(texts.count(main().words.title.text())) << "the title's name among them";
    EXPECT_TRUE(texts.count(main().words.tagline.text())) << "and its tagline";

    Renderer& renderer = screen_.renderer();
    PicturesAhead ahead(renderer);
    ahead.plan(sprites_for_start(game().world, shown, screen_.sprites()), view.flight_sprites(), game().world, words);
    auto words_ready = [&] {
        for (const Handle h : words) {
            const Label* label = game().world.get_as<Label>(h);
            if (renderer.warm_up_words(label->size, label->color, label->text, 0)) return false;
        }
        return true;
    };
    EXPECT_FALSE(words_ready());
    int turns = 0;
    while (!words_ready() && ahead.make(0)) ++turns;
    EXPECT_TRUE(words_ready());
    EXPECT_LT(turns, 30) << "a few letters every other turn";
    EXPECT_GT(turns, 2) << "in pieces";
    EXPECT_TRUE(renderer.warm_up(sprites_for_start(game().world, shown, screen_.sprites()), 0, false)) << "pictures still to make";
}

// A pass's time for pictures ahead: what is left of the budget; once it is spent, one picture
// still (no time: make() makes one), but not where the pass's own frame made a picture (a logo's
// next frame), nor in a flight, whose pass must not grow.
TEST(PicturesAheadBudget, OneStillInAPassOverItsTimeUnlessItsFrameMadeOneOrItFlies) {
    struct Case {
        double spent;
        bool frame_made_picture, flight;
        std::optional<double> budget;
    };
    for (const Case& c : {Case{3, false, false, 5.0}, Case{3, true, true, 5.0}, Case{45, false, false, 0.0},
                          Case{8, false, false, 0.0}, Case{45, true, false, std::nullopt}, Case{45, false, true, std::nullopt}}) {
        EXPECT_EQ(ahead_budget(c.spent, 8, c.frame_made_picture, c.flight), c.budget)
            << "spent " << c.spent << " ms, frame made a picture " << c.frame_made_picture << ", flight " << c.flight;
    }
}

// The renderer counts the pictures it rasterises, a frame's own ones included, and not the ones
// it already holds; a frame's pictures made before it is drawn (the start's first frame) are not
// made again by its drawing.
TEST_F(RendererTest, AFramesPicturesAreMadeOnceWhetherAheadOfItOrByIt) {
    Renderer& renderer = screen_.renderer();
    sim->run(Scenario::parse("wait 2.5", "test"));
    const long before = renderer.pictures_made();
    renderer.digest(game().world, camera(), nullptr);
    renderer.make_pictures(renderer.last_seen());
    const long made = renderer.pictures_made();
    EXPECT_GT(made, before) << "the title's pictures made without drawing";
    frame();
    EXPECT_EQ(renderer.pictures_made(), made) << "its frame found them made";
    renderer.set_scale(2);  // which drops every picture
    frame();
    const long again = renderer.pictures_made();
    EXPECT_EQ(again, made + (made - before)) << "the frame made them all again, each once";
    frame();
    EXPECT_EQ(renderer.pictures_made(), again) << "the same frame again makes none";
}

// A jolt shakes the world's picture, unless the player asked for reduced motion.
TEST_F(RendererTest, AJoltShakesThePictureUnlessMotionIsReduced) {
    sim->run(Scenario::parse("wait 2.5; press start; press missions; invulnerable on; autopilot hold; press mission:1; wait 3", "test"));
    screen_.renderer().set_reduced_motion(true);
    const std::uint64_t still = digest();
    camera().jolt = {12, -7};
    EXPECT_EQ(digest(), still) << "reduced motion: still";
    screen_.renderer().set_reduced_motion(false);
    EXPECT_NE(digest(), still) << "shaken";
}

TEST_F(RendererTest, TheDigestNoticesTheZoomAndAPicturesPlace) {
    sim->run(Scenario::parse("wait 2.5; press start; press missions; invulnerable on; autopilot hold; press mission:1; wait 3", "test"));
    const std::uint64_t still = digest();
    EXPECT_EQ(digest(), still);
    camera().shown_zoom *= 0.9;
    const std::uint64_t zoomed = digest();
    EXPECT_NE(zoomed, still);
    main().bomber->sprite->offset.x += 10;
    EXPECT_NE(digest(), zoomed);
}

// One node of every kind that is drawn, on a plain world seen through a camera that shows the
// view's own pixels (before any change); the picture and the rectangle overlap, for the layers.
struct LookScene {
    World world;
    Camera& camera = world.create<Camera>(world.root(), "camera");
    Sprite& sprite = world.create<Sprite>(world.root(), "sprite");
    Rect& rect = world.create<Rect>(world.root(), "rect");
    Label& label = world.create<Label>(world.root(), "label");
    Button& button = world.create<Button>(world.root(), "button");
    Switch& toggle = world.create<Switch>(world.root(), "switch");
    ProgressBar& bar = world.create<ProgressBar>(world.root(), "bar");
    Sprite& far_away = world.create<Sprite>(world.root(), "far away");
    const Button* focus = nullptr;

    LookScene() {
        camera.half_view = kViewSize * 0.5;
        camera.view = kViewSize * 0.5;
        sprite.position = {200, 200};
        sprite.sprite = "buildingwithflag";
        sprite.anim = "idle";
        rect.position = {260, 200};
        rect.size = {80, 80};
        rect.color = {200, 60, 40, 255};
        label.position = {360, 360};
        label.text = "Clear a mission to open the next";
        label.color = {255, 220, 90, 255};
        button.position = {360, 560};
        button.sprite = "button_wide";
        button.icon = "icon_trophy";
        button.caption = "SURVIVAL";
        button.badge = "badge_cleared";
        button.size = {440, 120};
        toggle.position = {200, 760};
        toggle.sprite = "switch";
        toggle.size = {168, 84};
        bar.position = {360, 900};
        bar.value = 40;
        far_away.position = {-1000, 200};
        far_away.sprite = "missile";
        far_away.anim = "fly";
    }
};

struct LookChange {
    const char* what;
    void (*change)(LookScene&);
    void (*first)(LookScene&) = nullptr;  // made before the frame the change is compared with
};

// Every property that is drawn, changed alone, is redrawn; so is a change to the camera or the
// focus. Each change shows in the pixels, which proves it is one a player would see.
const LookChange kDrawnChanges[] = {
    {"a picture's sprite", [](LookScene& s) { s.sprite.sprite = "house"; }},
    {"a picture's animation", [](LookScene& s) { s.sprite.anim = "damaged"; }},
    {"a picture's frame", [](LookScene& s) { s.sprite.anim_time = 0.4; }},
    {"a picture's colour", [](LookScene& s) { s.sprite.modulate = {255, 120, 120, 255}; }},
    {"a picture's opacity", [](LookScene& s) { s.sprite.modulate.a = 128; }},
    {"a picture's flip", [](LookScene& s) { s.sprite.flip_x = true; }},
    {"a picture's clip", [](LookScene& s) { s.sprite.clip_left = 200; }},
    {"a picture's offset", [](LookScene& s) { s.sprite.offset.y = 10; }},
    {"a picture's place", [](LookScene& s) { s.sprite.position.x += 10; }},
    {"a picture's layer", [](LookScene& s) { s.sprite.layer = 1; }},
    {"a picture hidden", [](LookScene& s) { s.sprite.visible = false; }},
    {"a rectangle's colour", [](LookScene& s) { s.rect.color = {40, 60, 200, 255}; }},
    {"a rectangle's size", [](LookScene& s) { s.rect.size.x = 120; }},
    {"a rectangle's place", [](LookScene& s) { s.rect.position.y += 10; }},
    {"a label's words", [](LookScene& s) { s.label.text = "Clear a mission to open the rest"; }},
    {"a label's size", [](LookScene& s) { s.label.size = 28; }},
    {"a label's colour", [](LookScene& s) { s.label.color = {255, 255, 255, 255}; }},
    {"a label's alignment", [](LookScene& s) { s.label.align = Align::Left; }},
    {"a label's wrapping", [](LookScene& s) { s.label.wrap_width = 300; }},
    {"a label drawn smaller to fit", [](LookScene& s) { s.label.fit_width = 200; }},
    {"a label's place", [](LookScene& s) { s.label.position.x += 10; }},
    {"a label kept within the screen", [](LookScene& s) { s.label.keeps_size = true; },
     [](LookScene& s) { s.label.position.x = 100; }},
    {"a button's picture", [](LookScene& s) { s.button.sprite = "button_round"; }},
    {"a button's icon", [](LookScene& s) { s.button.icon = "icon_store"; }},
    {"a button's caption", [](LookScene& s) { s.button.caption = "MISSIONS"; }},
    {"a button's caption size", [](LookScene& s) { s.button.caption_size = 30; }},
    {"a button's caption colour", [](LookScene& s) { s.button.caption_color = {255, 211, 90, 255}; }},
    {"a button's badge", [](LookScene& s) { s.button.badge = "badge_locked"; }},
    {"a button's size", [](LookScene& s) { s.button.size.x = 400; }},
    {"a button's shading", [](LookScene& s) { s.button.alpha = 0.5; }},
    {"a button held", [](LookScene& s) { s.button.held = true; }},
    {"a switch turned on", [](LookScene& s) { s.toggle.on = true; }},
    {"a bar's value", [](LookScene& s) { s.bar.value = 60; }},
    {"a bar's maximum", [](LookScene& s) { s.bar.max = 80; }},
    {"a bar's size", [](LookScene& s) { s.bar.size.x = 300; }},
    {"the camera's view", [](LookScene& s) { s.camera.view.y += 5; }},
    {"the camera's zoom", [](LookScene& s) { s.camera.shown_zoom = 0.9; }},
    {"the focus", [](LookScene& s) { s.focus = &s.button; }},
};

// Changes nobody sees: the frame is not drawn again for them.
const LookChange kUnseenChanges[] = {
    {"a picture moving outside the view", [](LookScene& s) { s.far_away.position.y += 10; }},
    {"a hidden picture's sprite", [](LookScene& s) { s.sprite.sprite = "house"; }, [](LookScene& s) { s.sprite.visible = false; }},
    {"a button's control", [](LookScene& s) { s.button.control = "survival"; }},
};

class RendererLooks : public ::testing::Test {
protected:
    void SetUp() override { screen_.open(360, 640); }
    // Whether the change is redrawn, and whether it shows in the pixels.
    std::pair<bool, bool> redrawn_and_seen(const LookChange& c) {
        LookScene scene;
        if (c.first) c.first(scene);
        const std::uint64_t before = screen_.renderer().digest(scene.world, scene.camera, scene.focus);
        const auto pixels = screen_.frame(scene.world, scene.camera, scene.focus);
        EXPECT_EQ(screen_.renderer().digest(scene.world, scene.camera, scene.focus), before) << "nothing changed yet";
        c.change(scene);
        const std::uint64_t after = screen_.renderer().digest(scene.world, scene.camera, scene.focus);
        return {after != before, screen_.frame(scene.world, scene.camera, scene.focus) != pixels};
    }
    SoftwareScreen screen_;
};

TEST_F(RendererLooks, EveryDrawnChangeIsRedrawn) {
    for (const LookChange& c : kDrawnChanges) {
        const auto [redrawn, seen] = redrawn_and_seen(c);
        EXPECT_TRUE(seen) << c.what << " does not show: the case changes nothing drawn";
        EXPECT_TRUE(redrawn) << c.what << " is not redrawn";
    }
}

// Letters share sheets in the order they are first drawn: words look the same whichever
// letters came before them, and however many sheets those filled.
TEST_F(RendererLooks, WordsLookTheSameWhateverLettersCameBeforeThem) {
    LookScene scene;
    const auto fresh = screen_.frame(scene.world, scene.camera);
    screen_.renderer().set_scale(2);  // drops every glyph, as a window's new size does
    screen_.renderer().set_scale(screen_frame(screen_.width(), screen_.height()).scale);
    // Every other letter first, backwards: enough of them at the label's size for more sheets than one.
    std::string before = "\xc3\xb1\xc3\xa9";
    for (char c = '~'; c > ' '; --c) before += c;
    while (screen_.renderer().warm_up_words(scene.label.size, scene.label.color, before, 7)) {
    }
    EXPECT_EQ(screen_.frame(scene.world, scene.camera), fresh);
}

TEST_F(RendererLooks, AChangeNobodySeesIsNotRedrawn) {
    for (const LookChange& c : kUnseenChanges) {
        const auto [redrawn, seen] = redrawn_and_seen(c);
        EXPECT_FALSE(seen) << c.what << " shows";
        EXPECT_FALSE(redrawn) << c.what << " is redrawn";
    }
}

}  // namespace
}  // namespace sortie
