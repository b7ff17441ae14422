// The closing cards: where they stand on the screen.
#include "shell/closing_cards.h"

#include "shell/main2d.h"

namespace sortie {
namespace {

constexpr double kWordsTop = -62;       // the words' top, from the card's centre
constexpr double kDetailGap = 150;      // from the card's centre to the line beside it (a survival score)
constexpr double kDetailHeight = 48;
constexpr double kCardHalfHeight = 130;
constexpr double kAircraftHalfHeight = 33;
constexpr double kAir = 24;             // between the aircraft and the card
constexpr double kGaugesBottom = 96;    // the flight's gauges stand above this screen line
constexpr double kFallAfterCrash = 320; // world pixels the aircraft can fall while a card shows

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

void ClosingCards::show(Node& card, double above, const std::string& detail, const std::string& words) {
    if (!words.empty()) words_of(card).set_text(words);
    card.move_to({card.position.x, main_.bomber->position.y - above});
    const Camera& camera = *main_.bomber->camera;
    const Vec2 at = camera.to_screen(card.global_position());
    const Vec2 aircraft = camera.to_screen(main_.bomber->global_position());
    // Above the aircraft, across the middle of the screen; below it when the aircraft is too
    // high for that, far enough down that the aircraft, still falling through the crash
    // sequence's second, does not reach the card.
    const double gap = kAircraftHalfHeight * camera.shown_zoom + kAir + kCardHalfHeight;
    const bool below = aircraft.y - gap - kCardHalfHeight < kGaugesBottom;
    const double centre_y = below ? aircraft.y + gap + kFallAfterCrash * camera.shown_zoom : aircraft.y - gap;
    shift_card(card, Vec2{kViewSize.x / 2, centre_y} - at, below);
    detail_of(card).set_text(detail.empty() ? " " : detail);
}

void ClosingCards::hide(Node& card) {
    card.move_to({card.position.x, kTuning.hidden_y});
    shift_card(card, {}, true);
    detail_of(card).set_text(" ");
    words_of(card).set_text((&card == passed_overlay ? main_.words.passed : main_.words.game_over).text());
}

bool ClosingCards::up() const {
    return passed_overlay->position.y != kTuning.hidden_y || gameover_overlay->position.y != kTuning.hidden_y;
}

}  // namespace sortie
