// The text painter's two fonts serve every size: words drawn after it has measured and drawn at
// other sizes, with and without wrapping, come out exactly as from a painter that never had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "headless/asset_paths.h"
#include "sdl/font_path.h"
#include "sdl/text_painter.h"

namespace sortie {
namespace {

// Compares rendered pixels to check that a painter's output does not depend on what it drew
// before, and that a line too long for its width shrinks in proportion. The fixture gives each
// test a hidden window, a software renderer and a font path. One test draws each case with a
// painter of its own, then repeats them through a shared painter with other sizes in between. The
// other checks the shrink factor, then the width actually drawn.
struct Words {
    std::string text;
    int size;
    Color color;
    int wrap;
};

const std::vector<Words> kWords = {
    {"Survival Highscore: 0", 40, {255, 211, 90, 255}, 0},
    {"¿Récord de supervivencia? ¡Sí!", 64, {244, 241, 222, 255}, 0},
    {"Clear a mission to open the next", 24, {244, 241, 222, 255}, 300},
    {"SORTIE", 132, {255, 211, 90, 255}, 0},
};

class TextPainterTest : public ::testing::Test {
protected:
    // The order matters: the window needs SDL's video and the renderer needs the window. Rendering
    // in software keeps the GPU out of the comparison.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        window_ = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_TRUE(sdl_) << SDL_GetError();
        font_ = find_font(assets_beside_executable());
    }
    // gtest calls this even after an assertion in SetUp has failed, hence the null checks. The
    // painters are locals of the test bodies, so they are gone before the renderer and SDL_ttf.
    void TearDown() override {
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        TTF_Quit();
        SDL_Quit();
    }
    // The pixels of `words` drawn alone by `painter` at a scale that is not a whole number.
    std::vector<std::uint32_t> drawn(TextPainter& painter, const Words& w) {
        SDL_SetRenderDrawColor(sdl_, 62, 95, 138, 255);
        SDL_RenderClear(sdl_);
        SDL_RenderSetScale(sdl_, kScale, kScale);
        painter.draw(w.text, w.size, w.color, w.wrap, Align::Left, {20, 30});
        std::vector<std::uint32_t> pixels(kW * kH);
        EXPECT_EQ(SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), kW * 4), 0) << SDL_GetError();
        return pixels;
    }

    static constexpr int kW = 700, kH = 300;
    static constexpr float kScale = 0.975f;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::string font_;
};

TEST_F(TextPainterTest, WordsDrawnAfterOtherSizesMatchAFreshPainters) {
    std::vector<std::vector<std::uint32_t>> fresh;
    for (const Words& w : kWords) {
        TextPainter painter(sdl_, font_);
        // Both kinds of painter get the scale drawn() sets on the renderer, so that only their
        // history differs.
        painter.set_scale(kScale);
        fresh.push_back(drawn(painter, w));
    }
    TextPainter shared(sdl_, font_);
    shared.set_scale(kScale);
    // Measuring at sizes of its own comes first; each case then comes between draws at other
    // sizes.
    for (int size : {64, 41, 23}) shared.measure("Récord de supervivencia: 1234567", size, 0);
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < kWords.size(); ++i) {
            const Words& other = kWords[(i + 1) % kWords.size()];
            // Adding seven gives sizes 71, 31, 139 and 47, none of them in kWords, so each case
            // follows a draw at another size. These pixels are discarded.
            drawn(shared, Words{other.text, other.size + 7, other.color, other.wrap});
            EXPECT_EQ(drawn(shared, kWords[i]), fresh[i]) << "\"" << kWords[i].text << "\" at " << kWords[i].size << ", round " << round;
        }
    }
}

TEST_F(TextPainterTest, ALineTooLongIsDrawnSmallerToItsWidth) {
    TextPainter painter(sdl_, font_);
    painter.set_scale(kScale);
    const std::string line = "2 attempts, 1:22 flown";
    EXPECT_EQ(painter.fitting_shrink("6 phases", 40, 600), 1) << "a line that fits keeps its size";
    EXPECT_EQ(painter.fitting_shrink(line + line + line, 40, 100), 16.0 / 40) << "never smaller than what reads";
    const double shrink = painter.fitting_shrink(line, 40, 300);
    // With a factor of 1 the last check would compare a drawing with itself.
    ASSERT_LT(shrink, 1);
    EXPECT_NEAR(painter.measure(line, 40, 0).x * shrink, 300, 0.5);
    // The columns the line covers, drawn `shrink` times its size.
    auto drawn_wide = [&](double by) {
        SDL_SetRenderDrawColor(sdl_, 62, 95, 138, 255);
        SDL_RenderClear(sdl_);
        SDL_RenderSetScale(sdl_, kScale, kScale);
        painter.draw(line, 40, {244, 241, 222, 255}, 0, Align::Left, {20, 30}, by);
        std::vector<std::uint32_t> pixels(kW * kH);
        EXPECT_EQ(SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), kW * 4), 0) << SDL_GetError();
        int left = kW, right = -1;
        for (int i = 0; i < kW * kH; ++i) {
            // The first pixel is background, as the text starts at (20, 30); i % kW is the column.
            if (pixels[i] == pixels[0]) continue;
            left = std::min(left, i % kW);
            right = std::max(right, i % kW);
        }
        // Both end columns count, and dividing by kScale undoes the renderer's scale: columns 20
        // to 311 are 292 pixels, or about 299.5 units.
        return (right - left + 1) / kScale;
    };
    EXPECT_NEAR(drawn_wide(shrink), drawn_wide(1) * shrink, 2) << "the whole line, glyphs and gaps, drawn smaller";
}

}  // namespace
}  // namespace sortie
