// The frame loop: the platform owns the frame. Real time is accumulated (capped), whole ticks
// are run, and a frame is drawn only when it would differ from the last one, so an idle menu
// costs next to nothing.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "sdl/audio.h"
#include "sdl/crash_replay.h"
#include "sdl/event_translation.h"
#include "sdl/game_content.h"
#include "sdl/game_window.h"
#include "sdl/pictures_ahead.h"
#include "sdl/renderer.h"
#include "sdl/startup_timer.h"
#include "shell/game.h"
#include "shell/game_view.h"

namespace sortie {

// One pass: the events, the ticks now due, a frame if it changed, a step of the sounds' loading
// once the first frame is up, pictures made ahead, then a sleep until the next tick.
class FrameLoop {
public:
    FrameLoop(GameWindow& window, Game& game, SdlAudio& audio, const Content& content, StartupTimer& timer);

    // The clock starts from now: the time the game took to start is owed no ticks.
    void start_clock() { last_ = SDL_GetPerformanceCounter(); }
    // Makes the first frame's pictures, in a start-up step of their own.
    void make_first_pictures();
    // Draws the first frame without showing it, and has the renderer carry out its drawing, so
    // that the frame's words, and the renderer's own first work, are made in the start-up's step
    // rather than in the first pass.
    void ready_first_frame();
    // Runs one pass; false once the game is to end.
    bool pass();

    int status() const { return status_; }
    const GameView& view() const { return view_; }
    // True while the window is away (unfocused, hidden, or held by the page).
    const bool& paused() const { return paused_; }
    // Bursts and crashes do not shake the picture.
    void set_reduced_motion(bool reduced) { renderer_.set_reduced_motion(reduced); }

private:
    void read_events();
    // What the page around the game asks of it (page_hooks.h): a hold, a back gesture.
    void read_page();
    // Tells the event translation where the view now stands in the window.
    void place_view();
    // A phone vibrates briefly at each burst and crash, while the game sound is on.
    void feel_jolts();
    int felt_jolts_ = 0;
    // The front end only reports the focus and pauses the sound at once; the game decides what
    // the pause shows and when play goes on.
    void report_focus(bool focused);
    void run_ticks_due(Uint64 now);
    // The sound plays again once the game is no longer holding for a pause (after its count-in).
    void resume_sound_with_play();
    void draw_if_changed();
    // With SORTIE_STATE=FILE, the game's state as the page reads it (GameView::summary) is
    // written there whenever a new frame is drawn: the window's end-to-end tests read it.
    void tell_state() const;
    // Once the first frame is up, one step a pass: the audio device, then a sound at a time, so
    // that no pass decodes them all; the world is heard once every sound is there.
    bool load_sounds_step();   // false when it had nothing to do
    // A sound's file, and its load with where the file begins in the sound.
    std::string sound_path(const std::string& sound) const;
    bool load_sound(const std::string& sound);
    // The sounds that were not there at the start (page::arrives_late), read one a call once the
    // page says they have come; the looping players already playing them start together after
    // the last. False when it had nothing to do.
    bool load_late_sound();
    // The logo's pictures freed once it is gone; `pictures`: pictures made ahead.
    void use_spare_time(bool pictures);
    // Pictures not yet drawn, made in what is left of a few milliseconds a pass (one at least
    // while any is left, unless the pass's own frame made one), on the menus and the logo only:
    // the screens' nearest first, then the flights'.
    void make_pictures_ahead();
    // Whether a menu is up, past the start-up's first frames and the logo.
    bool on_a_menu() const;
    // The letters of every word a flight shows, rendered a few milliseconds' worth a pass.
    void ready_flight_words();
    void sleep_until_tick(Uint64 now) const;

    GameWindow& window_;
    Game& game_;
    SdlAudio& audio_;
    const Content& content_;
    StartupTimer& timer_;
    GameView view_;
    Renderer renderer_;
    PicturesAhead ahead_{renderer_};
    EventTranslation translation_;
    CrashReplay replay_;          // the last seconds of a flight, for a crash's "watch"
    const double frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last_ = SDL_GetPerformanceCounter();
    Uint64 pass_began_ = 0;
    long pictures_before_pass_ = 0;  // the renderer's count of pictures made, as the pass began
    int ahead_passed_over_ = 0;      // pictures' turns in a row the frame's own pictures took
    double pending_ = 0;          // seconds of ticks owed
    bool running_ = true;
    bool paused_ = false;         // the window is away
    bool redraw_ = true;          // draw the next frame whatever its digest
    bool held_ = false;  // the page holds the game
    bool sound_paused_ = false;   // the mixer stands still for a pause
    std::uint64_t shown_ = 0;     // digest of the frame on screen
    int still_frames_ = 0;        // passes in a row that had nothing new to draw
    int passes_shown_ = 0;        // passes since the first frame was drawn, that one included (up to 2)
    bool sounds_turn_ = false;    // this pass's piece of the start-up is a sound's
    bool words_turn_ = false;     // this pass's spare time goes to the flight's words
    bool flight_words_ready_ = false;
    std::size_t sounds_done_ = 0;  // steps of the sounds' loading taken: the device, then each sound
    std::vector<std::string> late_sounds_;   // waited for; none on the desktop
    std::vector<std::string> late_arrived_;  // of those, the ones read so far
    int status_ = 0;
    const char* state_file_ = std::getenv("SORTIE_STATE");
};

}  // namespace sortie
