// ClosingCards: MISSION PASSED and GAME OVER. The runs set only a card's height in the world;
// the card is then drawn at its own size beside the aircraft, never over it, so the player sees
// the aircraft and what it ran into.
#pragma once

#include <string>

#include "engine/widgets.h"

namespace sortie {

class Main2D;

class ClosingCards {
public:
    explicit ClosingCards(Main2D& main) : main_(main) {}

    // Shows a card `above` the aircraft's height, drawn beside the aircraft, with an optional
    // line under it and other words than its own if given.
    void show(Node& card, double above, const std::string& detail = "", const std::string& words = "");
    // Sends it back out of sight with its own words.
    void hide(Node& card);
    // Either card is up.
    bool up() const;

    Node* passed_overlay = nullptr;    // out of sight at the hidden y until a pass
    Node* gameover_overlay = nullptr;  // out of sight at the hidden y until a crash

private:
    Main2D& main_;
};

}  // namespace sortie
