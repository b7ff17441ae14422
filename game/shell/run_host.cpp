// RunHost: each of the runs' needs answered by the main controller's own members.
#include "shell/run_host.h"

#include "shell/main2d.h"

namespace sortie {

Bomber& RunHost::aircraft() { return *main_.bomber; }
std::array<Bomb*, 2>& RunHost::bombs() { return main_.bombs; }
Spawns& RunHost::spawns() { return main_.spawns; }
double& RunHost::speed() { return main_.speed; }
int& RunHost::runs_under_way() { return main_.runs_under_way; }

Node& RunHost::card_node(ClosingCard card) {
    return card == ClosingCard::Passed ? *main_.cards.passed_overlay : *main_.cards.gameover_overlay;
}

void RunHost::show_card(ClosingCard card, double above, const std::string& detail, const std::string& words) {
    main_.cards.show(card_node(card), above, detail, words);
}

void RunHost::hide_card(ClosingCard card) { main_.cards.hide(card_node(card)); }
Vec2 RunHost::menu_after(RunKind kind) const { return kind == RunKind::Mission ? kMissionSelectPlace : kMainMenuPlace; }
void RunHost::background_music() { main_.background_music(1); }
void RunHost::ad_roll(AdDraw draw) { main_.ad_roll(draw); }

double RunHost::missions_cleared() const { return main_.llc; }

void RunHost::mission_passing(int k) {
    // Closing the window or losing the tab while the card shows must not lose the mission: the
    // disk has it now, the game's own count rises (and is saved again, to no change) at the end.
    if (main_.llc < k) main_.save_file.save_ahead(k, main_.score, main_.musicsound, main_.gamesound);
}

void RunHost::mission_cleared(int k) {
    if (main_.llc < k) {
        main_.llc = k;
        main_.save_game(main_.llc, main_.score, main_.musicsound, main_.gamesound);
    }
    main_.level_buttons_modulate(main_.llc);
    // A pass begins the mission's account anew, and its tile no longer shows a kept phase.
    main_.progress.passed(k);
    main_.screens.show_checkpoints();
}

int& RunHost::checkpoint(int k) { return main_.checkpoint(k); }
double RunHost::high_score() const { return main_.score; }

void RunHost::mission_left(int k) { main_.mission_left(k); }
std::string RunHost::flight_told(int k) const {
    const MissionScript* script = main_.services.missions ? main_.services.missions->find(k) : nullptr;
    return main_.progress.flight_told(k, script ? script->phases.size() : 0, main_.words);
}

void RunHost::survival_scored(int score) {
    if (score > main_.score) {
        main_.score = score;
        main_.save_game(main_.llc, main_.score, main_.musicsound, main_.gamesound);
    }
}

}  // namespace sortie
