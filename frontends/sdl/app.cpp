// run_game: the platform owns the frame. Real time is accumulated (capped), whole ticks are run,
// and a frame is drawn only when it would differ from the last one, so an idle menu costs
// next to nothing.
#include "sdl/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "flight/flight_view.h"
#include "engine/asset_references.h"
#include "engine/content_error.h"
#include "sdl/asset_checks.h"
#include "sdl/audio.h"
#include "sdl/controls.h"
#include "sdl/font_path.h"
#include "sdl/render_choice.h"
#include "sdl/renderer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "web/web.h"
#endif

namespace sortie {
namespace {

constexpr const char* kSounds[] = {"up", "cruise", "wind", "crash", "explosion", "music1", "music2", "music3"};
constexpr double kMaxCatchUp = 0.25;  // seconds of ticks run at most after a stall

// With SORTIE_TIMINGS set, start-up stages are reported on stderr for the benchmarks.
class StartupTimer {
public:
    void mark(const char* stage) {
        if (!on_) return;
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        std::cerr << "sortie: " << stage << " at " << ms << " ms\n";
    }

private:
    bool on_ = std::getenv("SORTIE_TIMINGS") != nullptr;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class SdlBrowser : public Browser {
public:
    void open_url(const std::string& url) override { SDL_OpenURL(url.c_str()); }
};

// Every picture and sound must be there before the window opens.
void check_files(const SpriteLibrary& sprites, const std::string& assets) {
    check_pictures(sprites, assets + "sprites/");
    for (const char* sound : kSounds) {
        const std::string path = assets + "sounds/" + sound + ".ogg";
        if (!std::filesystem::is_regular_file(path)) throw ContentError(path, 0, 0, "missing asset: " + path);
    }
}

// The assets beside the executable in a build tree, or in share/sortie/ when installed.
std::string assets_folder() {
    char* base = SDL_GetBasePath();
    const std::string exe_dir = base ? base : "./";
    SDL_free(base);
    for (const std::string& dir : {exe_dir + "assets/", exe_dir + "../share/sortie/assets/"}) {
        if (std::filesystem::exists(dir + "sprites.json")) return dir;
    }
    return exe_dir + "assets/";  // reported as missing when it is read
}

// The per-user data folder; when it cannot be made the game plays on, keeping progress in memory.
std::string data_folder() {
    char* pref = SDL_GetPrefPath("", "sortie");
    if (!pref) {
        std::cerr << "sortie: cannot use the data folder (" << SDL_GetError() << "); progress will not be kept\n";
        return "/nonexistent/sortie/";
    }
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

SDL_Window* open_window() {
    SDL_Rect usable{0, 0, 1280, 720};
    SDL_GetDisplayUsableBounds(0, &usable);
    // A portrait phone screen, as tall as the desktop comfortably allows, of exactly the view's
    // 9:16 shape: the view then fills the window with no bars beside it to clear each frame.
    const int h = std::clamp(static_cast<int>(usable.h * 0.9), 480, 1280) / 16 * 16;
    const int w = static_cast<int>(std::lround(h * kViewSize.x / kViewSize.y));
    return SDL_CreateWindow("Sortie", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

// The window's focus, as the game hears of it: the front end only reports it and pauses the
// sound at once; the game decides what the pause shows and when play goes on.
void report_focus(Game& game, SdlAudio& audio, bool& unfocused, bool focused) {
    unfocused = !focused;
    game.set_focus(focused);
    if (!focused) audio.pause_all();
}

// The sound plays again once the game is no longer holding for a pause (after its count-in).
void resume_sound_with_play(const Game& game, SdlAudio& audio, bool unfocused, bool& sound_paused) {
    const bool hold = unfocused || game.holding();
    if (hold && !sound_paused) audio.pause_all();
    if (!hold && sound_paused) audio.resume_all();
    sound_paused = hold;
}

double output_scale(SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    return std::max(0.1, std::min(w / kViewSize.x, h / kViewSize.y));
}

}  // namespace

int run_game(int argc, char** argv) {
    StartupTimer timer;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--version") {
            std::cout << "sortie " << SORTIE_VERSION << "\n";
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::cout << "usage: sortie [--version] [--help] — a side-scrolling bomber; tap, click or press Space to climb\n";
            return 0;
        }
        std::cerr << "sortie: unknown option '" << arg << "' (try --help)\n";
        return 2;
    }

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // On X, SDL opens an input method, and Xlib's parses the locale's whole table of compose
    // sequences for it: about 10 ms of CPU at every start. The game takes no typed text, so it
    // needs none of them (a player's own XCOMPOSEFILE is left as it is).
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::cerr << "sortie: cannot open a display: " << SDL_GetError() << "\n";
        return 1;
    }
    struct SdlQuit {
        ~SdlQuit() {
            TTF_Quit();
            IMG_Quit();
            SDL_Quit();
        }
    } sdl_quit;
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    timer.mark("SDL ready");

    const std::string assets = assets_folder();
    std::unique_ptr<SpriteLibrary> sprites;
    std::unique_ptr<PrefabLibrary> prefabs;
    std::unique_ptr<MissionLibrary> missions;
    std::string font_path;
    std::map<std::string, double> sound_starts;
    try {
        sprites = std::make_unique<SpriteLibrary>(SpriteLibrary::load(assets + "sprites.json"));
        check_files(*sprites, assets);
        sound_starts = read_sound_starts(assets);
        prefabs = std::make_unique<PrefabLibrary>(PrefabLibrary::load(assets + "prefabs.json"));
        missions = std::make_unique<MissionLibrary>(MissionLibrary::load(assets + "missions/"));
        // The scripts' needs first, since they can say which line needs a prefab that is not there.
        missions->check_prefabs(*prefabs);
        Main2D::check_prefabs(*prefabs, assets + "prefabs.json");
        check_sprites_drawn(*sprites, *prefabs, assets + "sprites.json");
        font_path = find_font(assets);
        check_font(font_path);
    } catch (const ContentError& e) {
        std::cerr << "sortie: " << e.what() << "\n";
        return 1;
    }

    timer.mark("assets checked");
    SDL_Window* window = open_window();
    if (!window) {
        std::cerr << "sortie: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    if (SDL_RWops* rw = SDL_RWFromFile((assets + "icon.svg").c_str(), "rb")) {
        if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
        SDL_RWclose(rw);
    }
    const RendererChoice choice = create_renderer(window);
    SDL_Renderer* sdl_renderer = choice.renderer;
    if (!sdl_renderer) {
        std::cerr << "sortie: cannot draw in the window: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        return 1;
    }
    SDL_RenderSetLogicalSize(sdl_renderer, static_cast<int>(kViewSize.x), static_cast<int>(kViewSize.y));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_renderer, &info);
    timer.mark(("window open, renderer " + std::string(info.name ? info.name : "?") + " (" + choice.why + ")").c_str());

    int status = 0;
    {
        SdlAudio audio;
        bool sounds_loaded = false;  // the device opened and sounds loaded once the first frame is up
        {
#ifdef __EMSCRIPTEN__
            web::SyncedStorage storage(data_folder());
#else
            FolderStorage storage(data_folder());
#endif
            SdlBrowser browser;
            Game game(Services{storage, browser, *prefabs, nullptr, missions.get()}, std::random_device{}());
            Renderer renderer(sdl_renderer, *sprites, assets + "sprites/", font_path);
            renderer.set_scale(output_scale(sdl_renderer));
            renderer.prepare_zoom(flight_view_outmost_zoom());
            Controls controls(game);
            std::vector<std::string> flight_sprites = {"bomber", "bomb", "overlay_passed", "overlay_gameover"};
            for (const char* name : Main2D::kPrefabNames) flight_sprites.push_back(prefabs->find(name)->sprite);
            game.start();
            timer.mark("game started");

            const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
            Uint64 last = SDL_GetPerformanceCounter();
            double pending = 0;
            bool running = true, paused = false, redraw = true;
            [[maybe_unused]] bool held = false;  // the page holds the game (browser build)
            bool sound_paused = false;  // the mixer stands still for a pause
            std::uint64_t shown = 0;
            int still_frames = 0;  // loops in a row that had nothing new to draw
            // One pass: the events, the ticks now due, a frame if it changed, then a sleep.
            auto pass = [&] {
#ifdef __EMSCRIPTEN__
                const Uint64 pass_began = SDL_GetPerformanceCounter();
#endif
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    still_frames = 0;
                    if (e.type == SDL_QUIT) running = false;
                    else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
                        const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    } else if (e.type == SDL_WINDOWEVENT) {
                        const auto w = e.window.event;
                        if (w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED) {
                            report_focus(game, audio, paused, false);
                        } else if (w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_RESTORED) {
                            report_focus(game, audio, paused, true);
#ifdef __EMSCRIPTEN__
                        // A browser tab tells that it was hidden, not that it lost focus.
                        } else if (w == SDL_WINDOWEVENT_HIDDEN) {
                            report_focus(game, audio, paused, false);
                        } else if (w == SDL_WINDOWEVENT_SHOWN) {
                            report_focus(game, audio, paused, true);
#endif
                        } else if (w == SDL_WINDOWEVENT_SIZE_CHANGED) {
                            renderer.set_scale(output_scale(sdl_renderer));
                            for (auto& handler : game.world.on_screen_resized) handler();
                        }
                        redraw = true;
                    } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
                        report_focus(game, audio, paused, false);
                    } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
                        report_focus(game, audio, paused, true);
                    } else {
                        controls.handle(e);
                    }
                }

#ifdef __EMSCRIPTEN__
                // A card over the game (a phone held sideways) pauses it as a lost focus does.
                if (web::held_by_page() != held) {
                    held = !held;
                    report_focus(game, audio, paused, !held);
                }
#endif
                const Uint64 now = SDL_GetPerformanceCounter();
                const double elapsed = static_cast<double>(now - last) / frequency;
                last = now;
                // While paused the clock stands still: nothing is owed when play goes on.
                if (!paused) pending = std::min(pending + elapsed, kMaxCatchUp);
                while (pending >= kTickSeconds) {
                    game.tick();
                    pending -= kTickSeconds;
                }
                resume_sound_with_play(game, audio, paused, sound_paused);

                const Camera& camera = *game.main.bomber->camera;
                const std::uint64_t digest = renderer.digest(game.world, camera, controls.focus());
                ++still_frames;
                if (redraw || digest != shown) {
                    still_frames = 0;
                    renderer.draw(game.world, camera, controls.focus());
                    SDL_RenderPresent(sdl_renderer);
                    shown = digest;
                    redraw = false;
                    timer.mark("frame drawn");
                }
                if (!sounds_loaded) {
                    sounds_loaded = true;
                    audio.open();
                    for (const char* sound : kSounds) {
                        if (!audio.load(sound, assets + "sounds/" + sound + ".ogg", sound_starts[sound])) {
                            std::cerr << "sortie: damaged asset: " << assets << "sounds/" << sound << ".ogg: " << Mix_GetError() << "\n";
                            status = 1;
                            running = false;
                        }
                    }
                    if (audio.opened()) game.world.audio = &audio;
                    timer.mark("sounds loaded");
                }
                // The logo is shown once: its pictures need not stay in memory.
                if (!game.main.logo) renderer.retire("logo");
                // Sleep until the next tick is due. A plain sleep: waiting on the event queue
                // instead polls the display connection hundreds of times a second.
                // Spare time on a still screen readies the pictures that flights will need.
                if (still_frames > 2 && !paused) renderer.warm_up(flight_sprites, 1);
#ifdef __EMSCRIPTEN__
                // The browser calls each pass at its own frame rate, and stops calling in a
                // hidden tab: there is nothing to sleep for.
                web::note_pass(static_cast<double>(SDL_GetPerformanceCounter() - pass_began) * 1000 / frequency);
                if (!running) emscripten_cancel_main_loop();
#else
                // A screen that has stood still for half a second is looked at half as often.
                const double ticks_ahead = still_frames > 30 ? 2 : 1;
                const double until_tick = paused ? 0.05 : ticks_ahead * kTickSeconds - pending;
                const Uint64 spent = SDL_GetPerformanceCounter() - now;
                const int ms = static_cast<int>((until_tick - static_cast<double>(spent) / frequency) * 1000);
                if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
#endif
            };
#ifdef __EMSCRIPTEN__
            // The browser owns the loop. The call never returns: this frame's stack, and so the
            // game on it, stays alive for the page's lifetime.
            web::attach(&game, &paused);
            emscripten_set_main_loop_arg([](void* p) { (*static_cast<decltype(pass)*>(p))(); }, &pass, 0, 1);
            web::detach();
#else
            while (running) pass();
#endif
        }
    }
    SDL_DestroyRenderer(sdl_renderer);
    SDL_DestroyWindow(window);
    return status;
}

}  // namespace sortie
