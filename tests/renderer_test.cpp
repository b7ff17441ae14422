// The SDL renderer, drawing through SDL's software renderer on the dummy video driver at a
// phone's fractional scale: frames that depend only on what is shown, and a digest that
// notices every change that is drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "sdl/font_path.h"
#include "sdl/renderer.h"
#include "game_fixture.h"

namespace sortie {
namespace {

class RendererTest : public GameFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        window_ = SDL_CreateWindow("test", 0, 0, width_, height_, SDL_WINDOW_HIDDEN);
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_TRUE(sdl_) << SDL_GetError();
        SDL_RenderSetLogicalSize(sdl_, static_cast<int>(kViewSize.x), static_cast<int>(kViewSize.y));
        write_save(R"({"llc":16})");
        boot();
        const std::string assets = assets_beside_executable();
        sprites_.emplace(SpriteLibrary::load(assets + "sprites.json"));
        renderer_.emplace(sdl_, *sprites_, assets + "sprites/", find_font(assets));
        renderer_->set_scale(width_ / kViewSize.x);
    }
    void TearDown() override {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        TTF_Quit();
        SDL_Quit();
    }
    Camera& camera() { return *main().bomber->camera; }
    std::vector<std::uint32_t> frame() {
        renderer_->draw(game().world, camera(), nullptr);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_ * height_));
        EXPECT_EQ(SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), width_ * 4), 0) << SDL_GetError();
        SDL_RenderPresent(sdl_);
        return pixels;
    }
    std::uint64_t digest() { return renderer_->digest(game().world, camera(), nullptr); }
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

    // A phone 390 CSS px wide: 0.54 output pixels per logical pixel, with a bar of a pixel beside
    // the view, which a clear paints.
    int width_ = 390, height_ = 693;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::optional<SpriteLibrary> sprites_;
    std::optional<Renderer> renderer_;
};

TEST_F(RendererTest, AStillSceneDrawsTheSameFrameAfterTheCameraMovedAndCameBack) {
    EXPECT_EQ(pixels_left_over(), 0u) << "pixels left over from the frames in between";
}

// A window of the view's own shape has no bars, and no clear: the sky alone must paint over
// every pixel an earlier frame drew.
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
    while (renderer_->warm_up(sprites, 1) && made < 1000) ++made;
    EXPECT_GT(made, 0);
    EXPECT_FALSE(renderer_->warm_up(sprites, 1)) << "all ready";
    renderer_->prepare_zoom(0.7);
    EXPECT_TRUE(renderer_->warm_up(sprites, 1)) << "the new zoom's pictures are still to make";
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

}  // namespace
}  // namespace sortie
