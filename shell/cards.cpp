// The closing cards (MISSION PASSED, GAME OVER): where they stand on the screen. The runs set
// only a card's height in the world; the card is then drawn at its own size beside the aircraft,
// never over it, so the player sees the aircraft and what it ran into.
#include "shell/main2d.h"

namespace sortie {
namespace {

constexpr double kWordsTop = -62;       // the words' top, from the card's centre
constexpr double kDetailGap = 150;      // from the card's centre to the line beside it (a survival score)
constexpr double kDetailHeight = 48;
constexpr double kCardHalfHeight = 130;
constexpr double kAircraftHalfHeight = 33;
constexpr double kAir = 24;             // between the aircraft and the card

Label& words_of(Node& card) { return *static_cast<Label*>(card.children.at(0)); }
Label& detail_of(Node& card) { return *static_cast<Label*>(card.children.at(1)); }

// Moves the card's picture and words by `shift` on the screen; its extra line goes on the side
// away from the aircraft.
void shift_card(Node& card, Vec2 shift, bool below_aircraft) {
    static_cast<Sprite&>(card).offset = shift;
    words_of(card).position = shift + Vec2{0, kWordsTop};
    detail_of(card).position = shift + Vec2{0, below_aircraft ? kDetailGap : -kDetailGap - kDetailHeight};
}

}  // namespace

void Main2D::show_card(Node& card, double above, const std::string& detail) {
    card.move_to({card.position.x, bomber->position.y - above});
    const Camera& camera = *bomber->camera;
    const Vec2 at = camera.to_screen(card.global_position());
    const Vec2 aircraft = camera.to_screen(bomber->global_position());
    // Below the aircraft in the upper half of the screen, above it in the lower half; across
    // the middle of the screen.
    const double gap = kAircraftHalfHeight * camera.shown_zoom + kAir + kCardHalfHeight;
    const bool below = aircraft.y < kViewSize.y / 2;
    shift_card(card, Vec2{kViewSize.x / 2, below ? aircraft.y + gap : aircraft.y - gap} - at, below);
    detail_of(card).set_text(detail.empty() ? " " : detail);
}

void Main2D::hide_card(Node& card) {
    card.move_to({card.position.x, kOverlayHidden});
    shift_card(card, {}, true);
    detail_of(card).set_text(" ");
}

}  // namespace sortie
