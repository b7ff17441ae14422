// The frame loop's steps.
#include "sdl/frame_loop.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/console.h"
#include "hooks/page_hooks.h"
#include "sdl/picture_order.h"

namespace sortie {
namespace {

constexpr double kMaxCatchUp = 0.25;  // seconds of ticks run at most after a stall
// Milliseconds of a pass, its own work included, after which it makes no more pictures ahead: a
// picture takes 0.5 to 45 ms on a desktop, four times that on a slow phone, so there a pass makes
// one (ahead_budget), and none when its frame made one of its own (a logo's next frame).
constexpr double kAheadBudgetMs = 8;
// Pictures' turns in a row a frame's own pictures may take before a pass makes one ahead instead
// of drawing.
constexpr int kAheadPatience = 2;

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
    // A browser tab tells that it was hidden, not that it lost focus.
    case SDL_WINDOWEVENT_HIDDEN: return page::window_is_a_tab() ? std::optional<bool>(false) : std::nullopt;
    case SDL_WINDOWEVENT_SHOWN: return page::window_is_a_tab() ? std::optional<bool>(true) : std::nullopt;
    default: return std::nullopt;
    }
}

}  // namespace

FrameLoop::FrameLoop(GameWindow& window, Game& game, SdlAudio& audio, const Content& content, StartupTimer& timer)
    : window_(window), game_(game), audio_(audio), content_(content), timer_(timer), view_(game),
      renderer_(window.renderer, *content.sprites, content.assets + "sprites/", content.font_path), replay_(*content.words) {
    renderer_.set_scale(output_scale(window.renderer));
    renderer_.prepare_zoom(GameView::outmost_zoom());
    renderer_.set_tiles(view_.tile_prefabs());
    if (page::prefers_reduced_motion()) renderer_.set_reduced_motion(true);
    place_view();
}

void FrameLoop::feel_jolts() {
    const int jolts = view_.jolts();
    if (jolts == felt_jolts_) return;
    felt_jolts_ = jolts;
    constexpr int kVibration = 60;  // milliseconds: felt, and over before the next beat
    if (view_.game_sound_on()) page::vibrate(kVibration);
}

void FrameLoop::place_view() {
    // Mouse places come in the window's units, which a high-density screen makes fewer than
    // its pixels; the view stands at the middle of the window, scaled to fit whole.
    int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
    SDL_GetWindowSize(window_.window, &points_w, &points_h);
    SDL_GetRendererOutputSize(window_.renderer, &pixels_w, &pixels_h);
    if (points_w <= 0 || points_h <= 0 || pixels_w <= 0 || pixels_h <= 0) return;
    const ScreenFrame frame = screen_frame(pixels_w, pixels_h);
    const double points_per_view_px = frame.scale * points_w / pixels_w;
    translation_.place_view({static_cast<double>(points_w), static_cast<double>(points_h)}, frame.view_origin * points_per_view_px,
                            kViewSize * points_per_view_px, frame.hud_bottom * points_per_view_px);
}

void FrameLoop::make_first_pictures() {
    renderer_.digest(view_.world(), view_.camera(), view_.focus());
    renderer_.make_pictures(renderer_.last_seen());
}

void FrameLoop::ready_first_frame() {
    renderer_.draw(view_.world(), view_.camera(), view_.focus());
    SDL_RenderFlush(window_.renderer);
}

bool FrameLoop::pass() {
    pass_began_ = SDL_GetPerformanceCounter();
    pictures_before_pass_ = renderer_.pictures_made();
    read_events();
    read_page();
    const Uint64 now = SDL_GetPerformanceCounter();
    run_ticks_due(now);
    feel_jolts();
    resume_sound_with_play();
    // Where the frame's own pictures have taken the pictures' turn too often in a row (a logo on
    // a slow phone makes one every pass), the pass makes a picture ahead instead of its frame,
    // which the next pass draws: else the title's pictures would all wait for its first frame.
    const bool ahead_instead = ahead_passed_over_ >= kAheadPatience && !view_.flight_shown() && !paused_ && !ahead_.done();
    if (ahead_instead) {
        ahead_.make(0);
        ahead_passed_over_ = 0;
    } else {
        draw_if_changed();
    }
    // After the pass that showed the first frame, the start-up's further work comes a piece a
    // pass, in turns: a step of the sounds' loading, then pictures made ahead.
    if (shown_ != 0 && passes_shown_ < 2) ++passes_shown_;
    sounds_turn_ = !sounds_turn_;
    const bool sound_step = !ahead_instead && sounds_turn_ && (load_sounds_step() || load_late_sound());
    use_spare_time(!sound_step && !ahead_instead);
    if (!page::paces_passes()) sleep_until_tick(now);
    else if (view_.flight_shown()) page::note_pass(static_cast<double>(SDL_GetPerformanceCounter() - pass_began_) * 1000 / frequency_);
    return running_;
}

void FrameLoop::read_page() {
    // A card over the game (a phone held sideways) pauses it as a lost focus does.
    if (page::held() != held_) {
        held_ = !held_;
        report_focus(!held_);
    }
    // The page's back gesture is the phone's back key: it pauses a flight.
    if (page::back_asked()) game_.handle(KeyEvent{Key::Back});
    page::note_flight(game_.main.pausable() || game_.main.screens.pause_offered);
}

void FrameLoop::read_events() {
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
            ahead_.again();   // a new scale drops every picture, and every letter
            flight_words_ready_ = false;
            place_view();
            for (auto& handler : game_.world.on_screen_resized) handler();
        }
        if (e.type == SDL_WINDOWEVENT) redraw_ = true;
    }
}

void FrameLoop::report_focus(bool focused) {
    paused_ = !focused;
    game_.set_focus(focused);
    if (!focused) audio_.pause_all();
}

void FrameLoop::run_ticks_due(Uint64 now) {
    const double elapsed = static_cast<double>(now - last_) / frequency_;
    last_ = now;
    // While paused the clock stands still: nothing is owed when play goes on.
    if (!paused_) pending_ = std::min(pending_ + elapsed, kMaxCatchUp);
    while (pending_ >= kTickSeconds) {
        game_.tick();
        pending_ -= kTickSeconds;
    }
}

void FrameLoop::resume_sound_with_play() {
    const bool hold = paused_ || game_.holding();
    if (hold && !sound_paused_) audio_.pause_all();
    if (!hold && sound_paused_) audio_.resume_all();
    sound_paused_ = hold;
}

void FrameLoop::draw_if_changed() {
    if (game_.watching()) {
        if (const Look* replayed = replay_.frame(view_)) {
            renderer_.draw(*replayed);
            SDL_RenderPresent(window_.renderer);
            redraw_ = true;   // the game's own frame again once the replay is over
            still_frames_ = 0;
            tell_state();
            return;
        }
    }
    // The frame is described once: the list that tells whether it changed is the one drawn.
    const std::uint64_t digest = renderer_.digest(view_.world(), view_.camera(), view_.focus());
    ++still_frames_;
    if (!redraw_ && digest == shown_) return;
    still_frames_ = 0;
    renderer_.draw(renderer_.last_seen());
    SDL_RenderPresent(window_.renderer);
    replay_.keep(view_, renderer_.last_seen(), renderer_.lens(), renderer_.frame().canvas);
    shown_ = digest;
    redraw_ = false;
    timer_.mark("frame drawn");
    tell_state();
}

void FrameLoop::tell_state() const {
    if (!state_file_) return;
    // Written beside it and renamed, so that a reader never sees half of it.
    const std::string part = std::string(state_file_) + ".part";
    nlohmann::json state = view_.summary();
    if (paused_) state["paused"] = true;
    const std::string text = state.dump() + "\n";
    if (std::FILE* out = std::fopen(part.c_str(), "w")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    std::rename(part.c_str(), state_file_);
}

std::string FrameLoop::sound_path(const std::string& sound) const { return content_.assets + "sounds/" + sound + ".ogg"; }

bool FrameLoop::load_sound(const std::string& sound) {
    const auto start = content_.sound_starts.find(sound);
    return audio_.load(sound, sound_path(sound), start == content_.sound_starts.end() ? 0 : start->second);
}

bool FrameLoop::load_sounds_step() {
    constexpr std::size_t kSteps = 1 + std::size(kSounds);
    // Not in the pass that shows the first frame: a browser's first picture of its canvas costs
    // it much.
    if (sounds_done_ == kSteps || passes_shown_ < 2) return false;
    if (sounds_done_++ == 0) {
        audio_.open();
        return true;
    }
    const std::string sound = kSounds[sounds_done_ - 2];
    const std::string path = sound_path(sound);
    if (page::arrives_late(sound) && !std::filesystem::is_regular_file(path)) {
        late_sounds_.push_back(sound);
    } else if (!load_sound(sound)) {
        tell_console("damaged asset: " + path + ": " + Mix_GetError());
        status_ = 1;
        running_ = false;
    }
    if (sounds_done_ < kSteps) return true;
    if (audio_.opened()) game_.world.audio = &audio_;
    timer_.mark("sounds loaded");
    return true;
}

bool FrameLoop::load_late_sound() {
    if (late_sounds_.empty() || !page::late_files_mounted()) return false;
    // One a pass: each is decoded whole, a long task on a slow phone.
    const std::string sound = late_sounds_[late_arrived_.size()];
    late_arrived_.push_back(sound);
    // A file the page could not fetch leaves its sound silent for this visit.
    if (!load_sound(sound)) tell_console("playing without " + sound_path(sound));
    if (late_arrived_.size() < late_sounds_.size()) return true;
    const std::vector<std::string> arrived = std::move(late_arrived_);
    late_sounds_.clear();
    late_arrived_.clear();
    if (!audio_.opened()) return true;
    // The looping sounds already asked for (the music's layered stems, the engine, the wind)
    // start together, from their beginnings, once the last has come. A one-shot asked for before
    // its file came is left silent: heard now, it would tell of a moment already gone.
    game_.world.visit([&](Node& node) {
        if (node.kind() != NodeKind::Audio) return;
        auto& player = static_cast<AudioPlayer&>(node);
        if (player.playing && player.loop && std::find(arrived.begin(), arrived.end(), player.sound) != arrived.end()) {
            audio_.play(player, 0);
        }
    });
    timer_.mark("late sounds loaded");
    return true;
}

void FrameLoop::use_spare_time(bool pictures) {
    // The logo is shown once: its pictures need not stay in memory.
    if (!view_.logo_shown()) renderer_.retire("logo");
    // Nor does a flight show the title's picture, a twentieth of the game's memory; after one,
    // only a screen wider than the view sees it again, from the main menu, and it is drawn anew.
    if (view_.flight_shown()) {
        renderer_.retire("title_sky");
        renderer_.retire("title_art");
    }
    if (paused_) return;
    // On the menus, a flight a few taps away, its words and the pictures ahead take turns: a
    // word first rendered in flight costs a long frame there, as a picture does. A flight makes
    // only the pictures it shows, as it first shows them: the others wait for the next menu.
    words_turn_ = !words_turn_ && !flight_words_ready_ && on_a_menu();
    if (words_turn_) ready_flight_words();
    else if (pictures) make_pictures_ahead();
}

bool FrameLoop::on_a_menu() const {
    return passes_shown_ >= 2 && !view_.logo_shown() && !view_.flight_shown() && game_.main.screen_shown() != Screen::None;
}

void FrameLoop::ready_flight_words() {
    // A letter at a time, one at least, until the pass has had its few milliseconds.
    const auto spent = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - pass_began_) * 1000 / frequency_; };
    for (const GameView::FlightWords& words : view_.flight_words()) {
        while (renderer_.warm_up_words(words.size, words.color, words.text, 1)) {
            if (spent() >= kAheadBudgetMs) return;
        }
    }
    flight_words_ready_ = true;
}

void FrameLoop::make_pictures_ahead() {
    // The first frame is shown in a pass of its own; a flight makes only the pictures it shows.
    if (passes_shown_ < 2 || view_.flight_shown()) return;
    // The screens' order is taken once the first frame is up, from where the camera looks then.
    if (!ahead_.planned()) {
        const Area shown = view_.camera().shown_area();
        ahead_.plan(sprites_for_start(view_.world(), shown, *content_.sprites), view_.flight_sprites(), view_.world(),
                    labels_within(view_.world(), shown));
    }
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - pass_began_) * 1000 / frequency_;
    const bool frame_made_picture = renderer_.pictures_made() != pictures_before_pass_;
    if (const std::optional<double> budget = ahead_budget(spent, kAheadBudgetMs, frame_made_picture, /*flight=*/false)) {
        ahead_.make(*budget);
        ahead_passed_over_ = 0;
    } else if (frame_made_picture) {
        ++ahead_passed_over_;
    }
}

// A plain sleep: waiting on the event queue instead polls the display connection hundreds of
// times a second.
void FrameLoop::sleep_until_tick(Uint64 now) const {
    // A screen that has stood still for half a second is looked at half as often.
    const double ticks_ahead = still_frames_ > 30 ? 2 : 1;
    const double until_tick = paused_ ? 0.05 : ticks_ahead * kTickSeconds - pending_;
    const Uint64 spent = SDL_GetPerformanceCounter() - now;
    const int ms = static_cast<int>((until_tick - static_cast<double>(spent) / frequency_) * 1000);
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

}  // namespace sortie
