// RunHost: the main controller as the runs see it, through the FlightHost interface: the
// aircraft, the bombs and the spawns of its scene, its closing cards and music, and the player's
// progress with its save file.
#pragma once

#include "flight/flight_host.h"

namespace sortie {

class Main2D;

class RunHost final : public FlightHost {
public:
    explicit RunHost(Main2D& main) : main_(main) {}

    Bomber& aircraft() override;
    std::array<Bomb*, 2>& bombs() override;
    Spawns& spawns() override;
    double& speed() override;
    int& runs_under_way() override;
    void show_card(ClosingCard card, double above, const std::string& detail, const std::string& words) override;
    void hide_card(ClosingCard card) override;
    Vec2 menu_after(RunKind kind) const override;
    void background_music() override;
    void ad_roll(AdDraw draw) override;
    double missions_cleared() const override;
    void mission_passing(int k) override;
    void mission_cleared(int k) override;
    int& checkpoint(int k) override;
    double high_score() const override;
    void survival_scored(int score) override;
    void mission_left(int k) override;
    std::string flight_told(int k) const override;

private:
    Node& card_node(ClosingCard card);
    Main2D& main_;
};

}  // namespace sortie
