// run_game: the platform owns the frame. Real time is accumulated (capped), whole ticks are run,
// and a frame is drawn only when it would differ from the last one, so an idle menu costs
// next to nothing. The steps: read the options, start SDL, load the assets, open the window,
// then the frame loop's passes.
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
#include <optional>
#include <random>
#include <string>

#include "missions/script_parser.h"
#include "engine/asset_error.h"
#include "shell/game.h"
#include "shell/game_view.h"
#include "sdl/asset_checks.h"
#include "sdl/audio.h"
#include "sdl/event_translation.h"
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
    for (const auto& [name, def] : sprites.all()) {
        for (const auto& [anim, a] : def.animations) {
            for (const auto& frame : a.frames) {
                const std::string path = assets + "sprites/" + frame;
                if (!std::filesystem::is_regular_file(path)) throw AssetError("missing asset: " + path);
            }
        }
    }
    for (const char* sound : kSounds) {
        const std::string path = assets + "sounds/" + sound + ".ogg";
        if (!std::filesystem::is_regular_file(path)) throw AssetError("missing asset: " + path);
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

double output_scale(SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    return std::max(0.1, std::min(w / kViewSize.x, h / kViewSize.y));
}

// The exit code when the command line says not to play (--version, --help, a bad option).
std::optional<int> read_options(int argc, char** argv) {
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
    return std::nullopt;
}

// SDL and its image and font libraries, for as long as it lives.
class SdlSession {
public:
    SdlSession() {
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
            return;
        }
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        ok_ = true;
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// Everything read from the assets folder, checked before the window opens.
struct Content {
    std::string assets;
    std::unique_ptr<SpriteLibrary> sprites;
    std::unique_ptr<PrefabLibrary> prefabs;
    std::unique_ptr<MissionLibrary> missions;
    std::string font_path;
    std::map<std::string, double> sound_starts;
};

// The assets, or nothing once the first fault in them is told on stderr.
std::optional<Content> load_content(const std::string& assets) {
    Content c;
    c.assets = assets;
    try {
        c.sprites = std::make_unique<SpriteLibrary>(SpriteLibrary::load(assets + "sprites.json"));
        check_files(*c.sprites, assets);
        c.sound_starts = read_sound_starts(assets);
        c.prefabs = std::make_unique<PrefabLibrary>(PrefabLibrary::load(assets + "prefabs.json"));
        Main2D::check_prefabs(*c.prefabs, assets + "prefabs.json");
        check_sprites_drawn(*c.sprites, *c.prefabs, assets + "sprites.json");
        c.font_path = find_font(assets);
        check_font(c.font_path);
        c.missions = std::make_unique<MissionLibrary>(MissionLibrary::load(assets + "missions/"));
    } catch (const AssetError& e) {
        std::cerr << "sortie: " << e.what() << "\n";
        return std::nullopt;
    } catch (const ScriptError& e) {
        std::cerr << "sortie: broken mission script: " << e.what() << "\n";
        return std::nullopt;
    }
    return c;
}

// The game's window with its icon, and the renderer drawing the logical view in it.
class GameWindow {
public:
    GameWindow(const std::string& assets, StartupTimer& timer) {
        window = open_window();
        if (!window) {
            std::cerr << "sortie: cannot open a window: " << SDL_GetError() << "\n";
            return;
        }
        if (SDL_RWops* rw = SDL_RWFromFile((assets + "icon.svg").c_str(), "rb")) {
            if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64)) {
                SDL_SetWindowIcon(window, icon);
                SDL_FreeSurface(icon);
            }
            SDL_RWclose(rw);
        }
        const RendererChoice choice = create_renderer(window);
        renderer = choice.renderer;
        if (!renderer) {
            std::cerr << "sortie: cannot draw in the window: " << SDL_GetError() << "\n";
            return;
        }
        SDL_RenderSetLogicalSize(renderer, static_cast<int>(kViewSize.x), static_cast<int>(kViewSize.y));
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        timer.mark(("window open, renderer " + std::string(info.name ? info.name : "?") + " (" + choice.why + ")").c_str());
    }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    bool ok() const { return renderer != nullptr; }
    void toggle_fullscreen() {
        const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// The window's focus, as a window or app event tells it; nothing for other events.
std::optional<bool> focus_told(const SDL_Event& e) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND) return false;
    if (e.type == SDL_APP_DIDENTERFOREGROUND) return true;
    if (e.type != SDL_WINDOWEVENT) return std::nullopt;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: return false;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: return true;
#ifdef __EMSCRIPTEN__
    // A browser tab tells that it was hidden, not that it lost focus.
    case SDL_WINDOWEVENT_HIDDEN: return false;
    case SDL_WINDOWEVENT_SHOWN: return true;
#endif
    default: return std::nullopt;
    }
}

// The frame loop. One pass: the events, the ticks now due, a frame if it changed, the sounds
// loaded after the first frame, spare time put to use, then a sleep until the next tick.
class FrameLoop {
public:
    FrameLoop(GameWindow& window, Game& game, SdlAudio& audio, const Content& content, StartupTimer& timer)
        : window_(window), game_(game), audio_(audio), content_(content), timer_(timer), view_(game),
          renderer_(window.renderer, *content.sprites, content.assets + "sprites/", content.font_path) {
        renderer_.set_scale(output_scale(window.renderer));
        renderer_.prepare_zoom(GameView::outmost_zoom());
    }

    // Runs one pass; false once the game is to end.
    bool pass() {
#ifdef __EMSCRIPTEN__
        const Uint64 pass_began = SDL_GetPerformanceCounter();
#endif
        read_events();
#ifdef __EMSCRIPTEN__
        // A card over the game (a phone held sideways) pauses it as a lost focus does.
        if (web::held_by_page() != held_) {
            held_ = !held_;
            report_focus(!held_);
        }
#endif
        const Uint64 now = SDL_GetPerformanceCounter();
        run_ticks_due(now);
        resume_sound_with_play();
        draw_if_changed();
        load_sounds_once();
        use_spare_time();
#ifdef __EMSCRIPTEN__
        // The browser calls each pass at its own frame rate, and stops calling in a hidden tab:
        // there is nothing to sleep for.
        web::note_pass(static_cast<double>(SDL_GetPerformanceCounter() - pass_began) * 1000 / frequency_);
#else
        sleep_until_tick(now);
#endif
        return running_;
    }

    // The clock starts from now: the time the game took to start is owed no ticks.
    void start_clock() { last_ = SDL_GetPerformanceCounter(); }
    int status() const { return status_; }
    const GameView& view() const { return view_; }
    // True while the window is away (unfocused, hidden, or held by the page).
    const bool& paused() const { return paused_; }

private:
    void read_events() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            still_frames_ = 0;
            if (e.type == SDL_QUIT) {
                running_ = false;
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
                window_.toggle_fullscreen();
            } else if (const std::optional<bool> focused = focus_told(e)) {
                report_focus(*focused);
            } else if (const std::optional<InputEvent> input = translation_.translate(e)) {
                game_.handle(*input);
            } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                renderer_.set_scale(output_scale(window_.renderer));
                for (auto& handler : game_.world.on_screen_resized) handler();
            }
            if (e.type == SDL_WINDOWEVENT) redraw_ = true;
        }
    }

    // The front end only reports the focus and pauses the sound at once; the game decides what
    // the pause shows and when play goes on.
    void report_focus(bool focused) {
        paused_ = !focused;
        game_.set_focus(focused);
        if (!focused) audio_.pause_all();
    }

    void run_ticks_due(Uint64 now) {
        const double elapsed = static_cast<double>(now - last_) / frequency_;
        last_ = now;
        // While paused the clock stands still: nothing is owed when play goes on.
        if (!paused_) pending_ = std::min(pending_ + elapsed, kMaxCatchUp);
        while (pending_ >= kTickSeconds) {
            game_.tick();
            pending_ -= kTickSeconds;
        }
    }

    // The sound plays again once the game is no longer holding for a pause (after its count-in).
    void resume_sound_with_play() {
        const bool hold = paused_ || game_.holding();
        if (hold && !sound_paused_) audio_.pause_all();
        if (!hold && sound_paused_) audio_.resume_all();
        sound_paused_ = hold;
    }

    void draw_if_changed() {
        const std::uint64_t digest = renderer_.digest(view_.world(), view_.camera(), view_.focus());
        ++still_frames_;
        if (!redraw_ && digest == shown_) return;
        still_frames_ = 0;
        renderer_.draw(view_.world(), view_.camera(), view_.focus());
        SDL_RenderPresent(window_.renderer);
        shown_ = digest;
        redraw_ = false;
        timer_.mark("frame drawn");
    }

    // The audio device is opened and the sounds read once the first frame is up.
    void load_sounds_once() {
        if (sounds_loaded_) return;
        sounds_loaded_ = true;
        audio_.open();
        const std::string& assets = content_.assets;
        for (const char* sound : kSounds) {
            const auto start = content_.sound_starts.find(sound);
            if (!audio_.load(sound, assets + "sounds/" + sound + ".ogg", start == content_.sound_starts.end() ? 0 : start->second)) {
                std::cerr << "sortie: damaged asset: " << assets << "sounds/" << sound << ".ogg: " << Mix_GetError() << "\n";
                status_ = 1;
                running_ = false;
            }
        }
        if (audio_.opened()) game_.world.audio = &audio_;
        timer_.mark("sounds loaded");
    }

    void use_spare_time() {
        // The logo is shown once: its pictures need not stay in memory.
        if (!view_.logo_shown()) renderer_.retire("logo");
        // Spare time on a still screen readies the pictures that flights will need.
        if (still_frames_ > 2 && !paused_) renderer_.warm_up(view_.flight_sprites(), 1);
    }

    // A plain sleep: waiting on the event queue instead polls the display connection hundreds of
    // times a second.
    void sleep_until_tick(Uint64 now) const {
        // A screen that has stood still for half a second is looked at half as often.
        const double ticks_ahead = still_frames_ > 30 ? 2 : 1;
        const double until_tick = paused_ ? 0.05 : ticks_ahead * kTickSeconds - pending_;
        const Uint64 spent = SDL_GetPerformanceCounter() - now;
        const int ms = static_cast<int>((until_tick - static_cast<double>(spent) / frequency_) * 1000);
        if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
    }

    GameWindow& window_;
    Game& game_;
    SdlAudio& audio_;
    const Content& content_;
    StartupTimer& timer_;
    GameView view_;
    Renderer renderer_;
    EventTranslation translation_;
    const double frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last_ = SDL_GetPerformanceCounter();
    double pending_ = 0;          // seconds of ticks owed
    bool running_ = true;
    bool paused_ = false;         // the window is away
    bool redraw_ = true;          // draw the next frame whatever its digest
    [[maybe_unused]] bool held_ = false;  // the page holds the game (browser build)
    bool sound_paused_ = false;   // the mixer stands still for a pause
    std::uint64_t shown_ = 0;     // digest of the frame on screen
    int still_frames_ = 0;        // passes in a row that had nothing new to draw
    bool sounds_loaded_ = false;
    int status_ = 0;
};

// Runs passes until the game ends. In the browser the page owns the loop instead: the call
// never returns, so this frame's stack, and the game on it, stays alive for the page's lifetime.
void run_loop(FrameLoop& loop) {
    loop.start_clock();
#ifdef __EMSCRIPTEN__
    web::attach(&loop.view(), &loop.paused());
    emscripten_set_main_loop_arg(
        [](void* p) {
            if (!static_cast<FrameLoop*>(p)->pass()) emscripten_cancel_main_loop();
        },
        &loop, 0, 1);
    web::detach();
#else
    while (loop.pass()) {
    }
#endif
}

// The game on the data folder, played in the window until it ends.
int play(GameWindow& window, const Content& content, StartupTimer& timer) {
    SdlAudio audio;   // outlives the game, whose sound players it plays
#ifdef __EMSCRIPTEN__
    web::SyncedStorage storage(data_folder());
#else
    FolderStorage storage(data_folder());
#endif
    SdlBrowser browser;
    Game game(Services{storage, browser, *content.prefabs, nullptr, content.missions.get()}, std::random_device{}());
    FrameLoop loop(window, game, audio, content, timer);
    game.start();
    timer.mark("game started");
    run_loop(loop);
    return loop.status();
}

}  // namespace

int run_game(int argc, char** argv) {
    StartupTimer timer;
    if (const std::optional<int> exit_code = read_options(argc, argv)) return *exit_code;
    SdlSession sdl;
    if (!sdl.ok()) return 1;
    timer.mark("SDL ready");
    const std::optional<Content> content = load_content(assets_folder());
    if (!content) return 1;
    timer.mark("assets checked");
    GameWindow window(content->assets, timer);
    if (!window.ok()) return 1;
    return play(window, *content, timer);
}

}  // namespace sortie
