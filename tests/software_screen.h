// SoftwareScreen: a hidden window drawn by SDL's software renderer on the dummy video driver,
// and the game's renderer drawing into it, for tests that look at the pixels of real frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "headless/asset_paths.h"
#include "sdl/font_path.h"
#include "sdl/renderer.h"

namespace sortie {

// A hidden window drawn by SDL's software renderer, and the game's renderer drawing into it.
class SoftwareScreen {
public:
    void open(int width, int height) {
        width_ = width, height_ = height;
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        window_ = SDL_CreateWindow("test", 0, 0, width_, height_, SDL_WINDOW_HIDDEN);
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_TRUE(sdl_) << SDL_GetError();
        const std::string assets = assets_beside_executable();
        sprites_.emplace(SpriteLibrary::load(assets + "sprites.json"));
        renderer_.emplace(sdl_, *sprites_, assets + "sprites/", find_font(assets));
        renderer_->set_scale(screen_frame(width_, height_).scale);
    }
    ~SoftwareScreen() {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        TTF_Quit();
        SDL_Quit();
    }
    Renderer& renderer() { return *renderer_; }
    const SpriteLibrary& sprites() const { return *sprites_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<std::uint32_t> frame(const World& world, const Camera& camera, const Button* focus = nullptr) {
        renderer_->draw(world, camera, focus);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_ * height_));
        EXPECT_EQ(SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), width_ * 4), 0) << SDL_GetError();
        SDL_RenderPresent(sdl_);
        return pixels;
    }

    // Saves the last frame drawn as a PNG, to look at what a test saw.
    void save(const std::string& path) {
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
        IMG_SavePNG(shot, path.c_str());
        SDL_FreeSurface(shot);
    }

private:
    int width_ = 0, height_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::optional<SpriteLibrary> sprites_;
    std::optional<Renderer> renderer_;
};

}  // namespace sortie
