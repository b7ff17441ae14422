// run_game: the game in its window, as its steps: read the options, start SDL, load the content,
// open the window, make its renderer, start the game, then the frame loop's passes until the
// window closes.
#include "sdl/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/console.h"
#include "hooks/page_hooks.h"
#include "sdl/audio.h"
#include "sdl/frame_loop.h"
#include "sdl/game_content.h"
#include "sdl/game_window.h"
#include "sdl/heap_settings.h"
#include "sdl/startup_timer.h"
#include "shell/game.h"
#include "shell/settings.h"

namespace sortie {
namespace {

class SdlBrowser : public Browser {
public:
    void open_url(const std::string& url) override { SDL_OpenURL(url.c_str()); }
};

// The per-user data folder; when it cannot be made the game plays on, keeping progress in memory.
std::string data_folder() {
    // An empty or relative XDG_DATA_HOME is as good as none (the base directory rules say to
    // ignore it): taken as it stands it would put the save at /sortie/ or below whatever folder
    // the game was started from.
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && home[0] != '/') ::unsetenv("XDG_DATA_HOME");
    char* pref = SDL_GetPrefPath("", "sortie");
    if (!pref) {
        tell_console(std::string("cannot use the data folder (") + SDL_GetError() + "); progress will not be kept");
        return "/nonexistent/sortie/";
    }
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

// The exit code when the command line says not to play (--version, --help, a bad option).
// `--reduced-motion` (or SORTIE_REDUCED_MOTION=1) keeps bursts and crashes from shaking the
// picture.
std::optional<int> read_options(int argc, char** argv, bool& reduced_motion) {
    const char* env = std::getenv("SORTIE_REDUCED_MOTION");
    reduced_motion = env && std::string(env) == "1";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--reduced-motion") {
            reduced_motion = true;
            continue;
        }
        if (arg == "--version") {
            std::printf("sortie %s\n", settings::kVersion);
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs("usage: sortie [--version] [--help] [--reduced-motion] — a side-scrolling bomber; tap, click or press Space to climb\n", stdout);
            return 0;
        }
        tell_console("unknown option '" + arg + "' (try --help)");
        return 2;
    }
    return std::nullopt;
}

// Whether the video driver SDL took puts a window before the player. SDL falls back on drivers
// that draw into memory when it finds no display; a game under them runs unseen until killed, so
// they serve only when asked for by name.
bool shows_a_window(const std::string& driver) {
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked) return false;
    const std::string list = std::string(",") + asked + ",";
    return list.find("," + driver + ",") != std::string::npos;
}

// SDL and its image and font libraries, for as long as it lives.
class SdlSession {
public:
    SdlSession() {
#ifdef __linux__
        // On X, SDL opens an input method, and Xlib's parses the locale's whole table of compose
        // sequences for it: about 10 ms of CPU at every start. The game takes no typed text, so it
        // needs none of them (a player's own XCOMPOSEFILE is left as it is).
        setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            tell_console(std::string("cannot open a display: ") + SDL_GetError());
            return;
        }
        if (const char* driver = SDL_GetCurrentVideoDriver(); driver && !shows_a_window(driver)) {
            tell_console(std::string("cannot open a display: none was found, and SDL's '") + driver +
                         "' driver would draw where no one sees (SDL_VIDEODRIVER=" + driver + " asks for it)");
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

// The steps that read and check the content, in order; each false once it has told a fault.
using ContentStep = bool (*)(std::optional<Content>&);
constexpr ContentStep kContentSteps[] = {
    [](std::optional<Content>& c) { return (c = load_libraries(assets_folder())).has_value(); },
    [](std::optional<Content>& c) { return load_missions(*c); },
    [](std::optional<Content>& c) { return check_files(*c); },
    [](std::optional<Content>& c) { return load_words_and_check(*c); },
};

// Runs the content's steps from `from` on, each in a step of the page's own, until one fails;
// after the last, `rest`. Both outlive the call: in the browser the steps run long after it is left.
void read_content(std::optional<Content>& content, std::size_t from, const std::function<void()>& rest) {
    if (from == std::size(kContentSteps)) return rest();
    page::then([&content, from, &rest] {
        if (kContentSteps[from](content)) read_content(content, from + 1, rest);
    });
}

// The game on the data folder, played in the window until it ends (in the browser, for as long as
// the page is open: run_passes does not return there).
int play(GameWindow& window, const Content& content, StartupTimer& timer, bool reduced_motion) {
    SdlAudio audio;   // outlives the game, whose sound players it plays
    const std::unique_ptr<Storage> storage = page::storage(data_folder());
    SdlBrowser browser;
    Game game(Services{*storage, browser, *content.prefabs, *content.spawn_table, *content.words, nullptr, content.missions.get()},
              std::random_device{}());
    // The frame loop (its renderer opens the fonts) and the game's start come in a step of their
    // own; the first frame's pictures in another, and the frame, drawn unseen, in a third.
    int status = 0;
    page::then([&] {
        FrameLoop loop(window, game, audio, content, timer);
        if (reduced_motion) loop.set_reduced_motion(true);
        game.start();
        timer.mark("game started");
        page::then([&] {
            loop.make_first_pictures();
            page::then([&] {
                loop.ready_first_frame();
                loop.start_clock();
                page::run_passes(game, loop.view(), loop.paused(), [&loop] { return loop.pass(); });
            });
        });
        status = loop.status();
    });
    return status;
}

}  // namespace

int run_game(int argc, char** argv) {
    keep_large_blocks_apart();
    StartupTimer timer;
    bool reduced_motion = false;
    if (const std::optional<int> exit_code = read_options(argc, argv, reduced_motion)) return *exit_code;
    SdlSession sdl;
    if (!sdl.ok()) return 1;
    timer.mark("SDL ready");
    // The libraries, the missions, the files looked for, the words and checks, the window, its
    // renderer and the game each come in a step of their own: in the browser, where each step is
    // a task of the page's, none holds the page for long.
    std::optional<Content> content;
    int status = 1;
    const std::function<void()> open_window = [&] {
        timer.mark("assets checked");
        page::then([&] {
            GameWindow window(content->assets, timer);
            if (!window.opened()) return;
            page::then([&] {
                if (!window.make_renderer()) return;
                page::then([&] { status = play(window, *content, timer, reduced_motion); });
            });
        });
    };
    read_content(content, 0, open_window);
    return status;
}

}  // namespace sortie
