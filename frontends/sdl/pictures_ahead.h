// PicturesAhead: the pictures the game will draw, made before they are first drawn, a few
// milliseconds' worth a pass, so that no pass rasterises a whole screen's pictures at once and a
// flight finds every picture it needs ready. A picture drawn before its turn is made there and
// then by the renderer, as it always is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdl/renderer.h"

namespace sortie {

// The milliseconds a pass leaves for pictures ahead, or none: what is left of `budget_ms` after
// the `spent_ms` of its own work; and, once that is all spent, still one picture (no time left:
// make() makes one at least) in a pass whose own frame made no picture and that is not a flight's.
// On a slow phone the logo's every pass spends the budget, but only some make a new logo frame:
// the others make the title's pictures, one a pass, rather than leave them all to the title's
// first frame. A flight's pass gets only what is left.
std::optional<double> ahead_budget(double spent_ms, double budget_ms, bool frame_made_picture, bool flight);

class PicturesAhead {
public:
    explicit PicturesAhead(Renderer& renderer) : renderer_(renderer) {}

    // What to make, in order: the screens' sprites at full size, then the flights' sprites for
    // the flight's widest view as well (`flights` outlives this); and, a piece every other turn
    // until they are all ready, the letters of the labels `words` (in `world`, which outlives
    // this), so that the screen they stand on finds its words ready as soon as its pictures.
    void plan(std::vector<std::string> screens, const std::vector<std::string>& flights, const World& world, std::vector<Handle> words);
    bool planned() const { return flights_ != nullptr; }
    // Planned, and every picture and word of it ready.
    bool done() const { return planned() && lists_done_ == 2 && words_done_ == words_.size(); }
    // Makes pictures until `budget_ms` has gone by (one at least, while any is left); false once
    // every picture planned is ready.
    bool make(double budget_ms);
    // Every picture is to be made again (a new scale dropped them all).
    void again() { lists_done_ = 0; }

private:
    // Renders a few letters of the next label still to ready (a label found ready takes the
    // turn too); false once every label is.
    bool make_words();

    Renderer& renderer_;
    const World* world_ = nullptr;
    std::vector<Handle> words_;
    std::size_t words_done_ = 0;  // of words_, the labels ready
    bool words_turn_ = false;
    std::vector<std::string> screens_;
    const std::vector<std::string>* flights_ = nullptr;
    int lists_done_ = 0;   // of the two: the screens', the flights'
};

}  // namespace sortie
