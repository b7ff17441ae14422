// PicturesAhead: the two lists in turn, a frame's pictures at a time, and words between, on the clock.
#include "sdl/pictures_ahead.h"

#include <SDL.h>

namespace sortie {

std::optional<double> ahead_budget(double spent_ms, double budget_ms, bool frame_made_picture, bool flight) {
    if (spent_ms < budget_ms) return budget_ms - spent_ms;
    if (frame_made_picture || flight) return std::nullopt;
    return 0.0;
}

namespace {
// Letters rendered in one piece: a few milliseconds' worth, a big title's letter several.
constexpr int kLettersAPiece = 6;
}  // namespace

void PicturesAhead::plan(std::vector<std::string> screens, const std::vector<std::string>& flights, const World& world,
                         std::vector<Handle> words) {
    screens_ = std::move(screens);
    flights_ = &flights;
    lists_done_ = 0;
    world_ = &world;
    words_ = std::move(words);
    words_done_ = 0;
}

bool PicturesAhead::make_words() {
    if (words_done_ == words_.size()) return false;
    // A label gone since (a screen built anew) is left out.
    const Label* label = world_->get_as<Label>(words_[words_done_]);
    if (!label || !renderer_.warm_up_words(label->size, label->color, label->text, kLettersAPiece)) ++words_done_;
    return true;
}

bool PicturesAhead::make(double budget_ms) {
    if (!planned()) return false;
    const Uint64 began = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (lists_done_ < 2 || words_done_ < words_.size()) {
        words_turn_ = !words_turn_;
        const bool made_words = (words_turn_ || lists_done_ == 2) && make_words();
        if (!made_words && lists_done_ < 2) {
            const bool flight = lists_done_ == 1;
            if (!renderer_.warm_up(flight ? *flights_ : screens_, 1, flight)) ++lists_done_;
        }
        if (static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000 / frequency >= budget_ms) break;
    }
    return lists_done_ < 2 || words_done_ < words_.size();
}

}  // namespace sortie
