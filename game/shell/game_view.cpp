// GameView: the scene's parts a front end needs, read from the game's objects in one place.
#include "shell/game_view.h"

#include "flight/flight_view.h"
#include "flight/tuning.h"
#include "shell/game.h"

namespace sortie {
namespace {

const char* screen_name(Screen s) {
    switch (s) {
    case Screen::Title: return "title";
    case Screen::MainMenu: return "main_menu";
    case Screen::MissionSelect: return "mission_select";
    case Screen::None: break;
    }
    return "none";
}

}  // namespace

GameView::GameView(const Game& game) : game_(game) {
    flight_sprites_ = {"bomber", "bomb", "overlay_passed", "overlay_gameover"};
    for (const std::string& name : flight_prefabs()) {
        if (const PrefabDef* def = game.main.services.prefabs.find(name)) flight_sprites_.push_back(def->sprite);
    }
}

const World& GameView::world() const { return game_.world; }

const Camera& GameView::camera() const { return *game_.main.bomber->camera; }

const Button* GameView::focus() const { return game_.focus(); }

bool GameView::logo_shown() const { return game_.main.logo != nullptr; }

std::vector<std::pair<const Button*, Vec2>> GameView::controls_in_view() const {
    std::vector<std::pair<const Button*, Vec2>> out;
    for (const Button* b : game_.main.controls_shown()) out.emplace_back(b, camera().to_screen(b->global_position()));
    return out;
}

nlohmann::json GameView::summary() const {
    const Main2D& main = game_.main;
    nlohmann::json controls = nlohmann::json::object();
    for (const auto& [button, at] : controls_in_view()) controls[button->control] = {at.x, at.y};
    const Vec2 aircraft = main.bomber->global_position();
    return {
        {"screen", screen_name(main.screen_shown())},
        {"logo", logo_shown()},
        {"flying", main.bomber->flag == 1},
        {"aircraft", {aircraft.x, aircraft.y}},
        {"tick", game_.world.scheduler.now()},
        {"paused", game_.holding()},
        {"pause_text", main.pause_card->visible ? main.pause_title->text + " " + main.pause_hint->text : ""},
        {"loaded", main.loaded},
        {"cleared", main.llc},
        {"best", main.score},
        {"passed_card", main.passed_overlay->position.y != kTuning.hidden_y},
        {"music", main.musicsound},
        {"sound", main.gamesound},
        {"controls", controls},
    };
}

double GameView::outmost_zoom() { return flight_view_outmost_zoom(); }

std::vector<std::string> GameView::flight_prefabs() const { return game_.main.services.spawn_table.prefabs(); }

}  // namespace sortie
