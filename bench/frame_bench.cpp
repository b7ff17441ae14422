// The SDL build's frame cost during a busy flight: the real renderer drawing through SDL's
// software renderer (what players without a GPU get, and steady to measure) on the dummy video
// driver, so no display is needed. Prints the median and 99th percentile of the CPU time of a
// frame; with --screenshot FILE it also saves the last frame as a PNG, and with --boxes the
// collision boxes are drawn over that frame (the aircraft's in green, what can hit it in red,
// a shell still warning in yellow, the HUD band's rectangle in blue), to see them against the
// pictures. --size WxH draws into a window of that many pixels instead of the view's 720 x 1280;
// --seconds 0 measures nothing, and takes the screenshot the moment the scenario ends.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "busy_flight.h"
#include "engine/language.h"
#include "shell/flight_view.h"
#include "headless/asset_paths.h"
#include "headless/temp_folder.h"
#include "sdl/font_path.h"
#include "sdl/heap_settings.h"
#include "sdl/renderer.h"
#include "sdl/screen_frame.h"
#include "shell/game_view.h"

namespace {

double cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

std::size_t objects_in_view(const sortie::World& world, const sortie::Camera& camera) {
    std::size_t n = 0;
    world.visit([&](const sortie::Node& node) {
        if (node.kind() != sortie::NodeKind::Body || node.name == "bomber" || node.name.rfind("bomb", 0) == 0) return;
        if (camera.shown_area().contains(node.global_position())) ++n;
    });
    return n;
}

// Every collision box in the view, outlined over what is drawn.
void draw_boxes(SDL_Renderer* sdl, const sortie::World& world, const sortie::Lens& lens) {
    world.visit([&](const sortie::Node& n) {
        if (n.kind() != sortie::NodeKind::Body) return;
        const auto& b = static_cast<const sortie::Body&>(n);
        if (b.box.half.x <= 0 || !b.visible_in_tree()) return;
        const bool aircraft = b.mask != 0 || n.name == "bomber";
        if (!aircraft && !((b.layers | b.layers_later) & sortie::kSolidToAircraft)) return;
        // Through the lens the renderer drew the world with, its zoom included.
        const sortie::Vec2 at = lens.to_screen(b.global_position() + b.box.centre - b.box.half);
        const sortie::Vec2 size = b.box.half * (2 * lens.zoom);
        if (aircraft) SDL_SetRenderDrawColor(sdl, 40, 255, 90, 255);
        else if (b.layers_later) SDL_SetRenderDrawColor(sdl, 255, 230, 40, 255);
        else SDL_SetRenderDrawColor(sdl, 255, 40, 60, 255);
        const SDL_FRect r{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(size.x), static_cast<float>(size.y)};
        SDL_RenderDrawRectF(sdl, &r);
    });
}

}  // namespace

int main(int argc, char** argv) {
    sortie::keep_large_blocks_apart();  // as the game runs its heap
    std::string screenshot;
    int seconds = 30;
    int extra = 0;  // --stress: missiles enough for about a hundred objects in view
    bool crash = false;  // --crash: the last seconds, solid again and left to fall
    bool boxes = false;  // --boxes: the collision boxes over the screenshot
    std::string scenario;  // --scenario: play this first, then measure the game as it goes on
    int cleared = 16;      // --cleared: the missions the save file has cleared
    bool paused = false;   // --paused: the window loses focus and comes back after the scenario
    int width = 720, height = 1280;  // --size WxH: the window's size in pixels
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (arg == "--seconds" && i + 1 < argc) seconds = std::atoi(argv[++i]);
        else if (arg == "--stress") extra = 28;
        else if (arg == "--crash") crash = true;
        else if (arg == "--boxes") boxes = true;
        else if (arg == "--scenario" && i + 1 < argc) scenario = argv[++i];
        else if (arg == "--cleared" && i + 1 < argc) cleared = std::atoi(argv[++i]);
        else if (arg == "--paused") paused = true;
        else if (arg == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) ++i;
        else {
            std::cerr << "usage: frame_bench [--seconds N] [--stress] [--crash] [--scenario 'CMD; ...'] [--cleared N] [--paused] [--size WxH] [--screenshot FILE] [--boxes]\n";
            return 2;
        }
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::cerr << "frame_bench: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);

    const std::string assets = sortie::assets_beside_executable();
    const sortie::TempFolder folder("sortie-frame");
    std::ofstream(folder.path() + "/data.json") << R"({"llc":)" << cleared << "}";  // every mission open by default
    int status = 0;
    {
        const auto sprites = sortie::SpriteLibrary::load(assets + "sprites.json");
        sortie::SimOptions options;
        options.data_dir = folder.path();
        options.assets_dir = assets;
        // The pictures in the language the game would speak here (SORTIE_LANG=es for Spanish).
        options.language = sortie::choose_language(sortie::locale_variables(), sortie::languages_in(assets));
        sortie::Simulator sim(options);
        sim.start();
        if (scenario.empty()) sortie::bench::take_off(sim);
        else sim.run(sortie::Scenario::parse(scenario, "--scenario"));
        if (paused) {
            sim.game().set_focus(false);
            sim.game().set_focus(true);
        }
        sortie::Renderer renderer(sdl, sprites, assets + "sprites/", sortie::find_font(assets));
        // The game readies its pictures on the menus, before any flight, for the flight's widest
        // view as well.
        renderer.set_scale(sortie::screen_frame(width, height).scale);
        renderer.prepare_zoom(sortie::flight_view_outmost_zoom());
        renderer.set_tiles(sortie::GameView(sim.game()).tile_prefabs());
        std::vector<std::string> everything;
        for (const auto& [name, def] : sprites.all()) everything.push_back(name);
        while (renderer.warm_up(everything, 1000)) {
        }

        std::vector<double> frames;
        std::vector<std::size_t> counts;
        for (int s = 0; s < seconds; ++s) {
            const bool last = s + 3 >= seconds;
            if (!scenario.empty()) {
                sim.run_ticks(60);  // the game goes on as the scenario left it
            } else {
                if (crash && last) sim.game().main.bomber->mask = sortie::kSolidToAircraft;
                sortie::bench::busy_second(sim, s, extra, !(crash && last));
            }
            const auto& world = sim.game().world;
            const auto& camera = *sim.game().main.bomber->camera;
            for (int f = 0; f < 10; ++f) {
                const double start = cpu_ms();
                renderer.draw(world, camera, nullptr);
                SDL_RenderPresent(sdl);
                frames.push_back(cpu_ms() - start);
                counts.push_back(objects_in_view(world, camera));
            }
        }
        // The busy flight's first seconds fill the sky with objects; measure from the fifth on.
        // A scenario has brought the game to the moment it means to measure already.
        const std::size_t skip = scenario.empty() ? 50 : 10;  // a first second readies the glyphs
        frames.erase(frames.begin(), frames.begin() + std::min(frames.size(), skip));
        counts.erase(counts.begin(), counts.begin() + std::min(counts.size(), skip));
        std::sort(frames.begin(), frames.end());
        std::sort(counts.begin(), counts.end());
        if (frames.empty() && seconds > 0) {
            std::cerr << "frame_bench: too short to measure\n";
            status = 1;
        } else if (!frames.empty()) {
            std::cout << "frame CPU time: median " << frames[frames.size() / 2] << " ms, 99th percentile "
                      << frames[frames.size() * 99 / 100] << " ms, over " << frames.size() << " frames with "
                      << counts[counts.size() / 2] << " objects in view (median)\n";
        }
        if (!screenshot.empty()) {
            SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
            // As a player sees it, with the focus ring where the game put it.
            renderer.draw(sim.game().world, *sim.game().main.bomber->camera, sim.game().focus());
            if (boxes) {
                draw_boxes(sdl, sim.game().world, renderer.lens());
                const sortie::Area band = renderer.frame().hud_band();
                SDL_SetRenderDrawColor(sdl, 60, 140, 255, 255);
                const SDL_FRect r{0, 0, static_cast<float>(band.max.x), static_cast<float>(band.max.y)};
                SDL_RenderDrawRectF(sdl, &r);
            }
            SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
            IMG_SavePNG(shot, screenshot.c_str());
            SDL_FreeSurface(shot);
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return status;
}
