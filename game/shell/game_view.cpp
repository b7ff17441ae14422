// GameView: the scene's parts a front end needs, read from the game's objects in one place.
#include "shell/game_view.h"

#include <algorithm>
#include <set>

#include "shell/flight_view.h"
#include "flight/tuning.h"
#include "shell/game.h"

namespace sortie {
namespace {

// Each letter of `text` once (a letter: a UTF-8 sequence), in the order first met.
std::string letters_of(const std::string& text) {
    std::set<std::string> seen;
    std::string letters;
    for (std::size_t i = 0; i < text.size();) {
        // A lead byte counts as one and each following byte of the form 10xxxxxx joins it, so "é"
        // (C3 A9) gives n = 2. Starting at 1 also keeps the loop moving when the text holds a
        // stray continuation byte.
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        std::string letter = text.substr(i, n);
        // The insert succeeds only for a letter not met before: "1:10" comes out as "1:0".
        if (seen.insert(letter).second) letters += letter;
        i += n;
    }
    return letters;
}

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

// Fills both lists once, from the scene and the spawn data as they stand now. The view keeps a
// reference to the game, so the game must outlive it. flight_prefabs() reads game_, which the
// initialiser has already set by the time the body calls it.
GameView::GameView(const Game& game) : game_(game) {
    flight_sprites_ = {"bomber", "bomb", "overlay_passed", "overlay_gameover", "icon_pause"};
    for (const std::string& name : flight_prefabs()) {
        // A prefab the library lacks is passed over. Repeats are not removed, so two prefabs with
        // one sprite list it twice.
        if (const PrefabDef* def = game.main.services.prefabs.find(name)) flight_sprites_.push_back(def->sprite);
    }
    // The narration by the aircraft, the altitude over it, and the closing cards' words with
    // the line under a pass (how the mission was flown, numbers in it).
    const Bomber& bomber = *game.main.bomber;
    // Stays empty when there are no missions; the words beside the aircraft are then listed with
    // no letters.
    std::string narration;
    if (const MissionLibrary* missions = game.main.services.missions) {
        for (const auto& [key, line] : missions->narration().all()) narration += line.text;
    }
    // The counts and the time differ from flight to flight, so all ten digits and the colon are
    // added instead of one finished line.
    const std::string said = game.main.words.flight_one_attempt.text() + game.main.words.flight_attempts.text() + "0123456789:";
    // Takes the label's size and colour as they are now; a missing label adds nothing.
    auto shown_by = [&](const Label* label, const std::string& text) {
        if (label) flight_words_.push_back({label->size, label->color, letters_of(text)});
    };
    const std::string digits = "0123456789";
    shown_by(bomber.instructions, narration);
    shown_by(bomber.altlable, bomber.altitude_words.text() + "-" + digits);
    for (const Node* card : {game.main.cards.passed_overlay, game.main.cards.gameover_overlay}) {
        // The casts below are valid only for labels, so a card whose first two children are not
        // both labels is skipped.
        if (!card || card->children.size() < 2 || card->children[0]->kind() != NodeKind::Label || card->children[1]->kind() != NodeKind::Label) continue;
        const auto* words = static_cast<const Label*>(card->children[0]);
        shown_by(words, words->text);
        shown_by(static_cast<const Label*>(card->children[1]), said);
    }
    // After a crash the view glides back to mission select, its retry and its tiles' kept phases new.
    const MenuScreens& screens = game.main.screens;
    if (const Button* retry = screens.retry_button) {
        flight_words_.push_back({retry->caption_size, retry->caption_color, letters_of(game.main.words.retry.text() + digits)});
    }
    // Only the first line's size and colour are taken, so the other lines are covered only while
    // they share them.
    if (!screens.checkpoint_lines.empty()) shown_by(screens.checkpoint_lines.front(), game.main.words.phase.text() + digits);
}

const World& GameView::world() const { return game_.world; }

const Camera& GameView::camera() const { return *game_.main.bomber->camera; }

const Button* GameView::focus() const { return game_.focus(); }

int GameView::jolts() const { return game_.main.picture.jolts; }

// Only exactly 1 counts as on; any other value reads as off.
bool GameView::game_sound_on() const { return game_.main.gamesound == 1; }

// Main2D::startup clears this pointer once it has removed the logo from the world.
bool GameView::logo_shown() const { return game_.main.screens.logo != nullptr; }

// The places are worked out for the camera as it stands at this call, so they go stale when the
// view moves.
std::vector<std::pair<const Button*, Vec2>> GameView::controls_in_view() const {
    std::vector<std::pair<const Button*, Vec2>> out;
    for (const Button* b : game_.main.screens.controls_shown()) out.emplace_back(b, game_.main.screens.place_in_view(*b));
    return out;
}

nlohmann::json GameView::summary() const {
    const Main2D& main = game_.main;
    // Made an object explicitly because a default json value is null: with no controls shown the
    // page still reads {}.
    nlohmann::json controls = nlohmann::json::object();
    nlohmann::json captions = nlohmann::json::object();  // the words on them, as the player reads them
    for (const auto& [button, at] : controls_in_view()) {
        controls[button->control] = {at.x, at.y};
        // A button without a caption appears in `controls` but not here.
        if (!button->caption.empty()) captions[button->control] = button->caption;
    }
    const Vec2 aircraft = main.bomber->global_position();
    // The json library turns a list of pairs that each start with a string into an object, while
    // {x, y} starts with a number and becomes an array. holding() is also true during a replay, so
    // "paused" leaves that case out and the two flags are never both true.
    return {
        {"screen", screen_name(main.screen_shown())},
        {"logo", logo_shown()},
        {"flying", main.bomber->flag == 1},
        {"aircraft", {aircraft.x, aircraft.y}},
        {"tick", game_.world.scheduler.now()},
        {"paused", game_.holding() && !game_.watching()},
        {"watching", game_.watching()},
        {"retry", main.progress.retry_mission},
        {"focus", focus() ? focus()->control : ""},
        {"pause_text", main.screens.pause_card->visible ? main.screens.pause_title->text + " " + main.screens.pause_hint->text : ""},
        {"loaded", main.loaded},
        {"cleared", main.llc},
        {"best", main.score},
        {"passed_card", main.cards.passed_overlay->position.y != kTuning.hidden_y},
        {"music", main.musicsound},
        {"sound", main.gamesound},
        {"controls", controls},
        {"captions", captions},
    };
}

bool GameView::flight_shown() const { return game_.main.screen_shown() == Screen::None && game_.main.bomber->flag == 1; }

// The same clock stamps a crash sight, so the two can be compared.
Tick GameView::tick() const { return game_.world.scheduler.now(); }

// Empty unless a replay is on and the crash found something it touched. The fields are filled by
// position, and centre, half and velocity share a type, so a change of order in Watch would still
// compile. With 260 ticks left of 360, `shown` is 100, which at half speed is 50 ticks of flight.
std::optional<GameView::Watch> GameView::watch() const {
    const FlightPicture::CrashSight& sight = game_.main.picture.crash_sight;
    if (!game_.watching() || !sight.known) return std::nullopt;
    return Watch{game_.watch_shown(), Game::kWatchTicks, Game::kWatchedTicks, sight.tick, sight.centre, sight.half, sight.velocity};
}

double GameView::outmost_zoom() { return flight_view_outmost_zoom(); }

std::vector<std::string> GameView::tile_prefabs() const {
    std::vector<std::string> out;
    for (const SpawnAction& code : game_.main.services.spawn_table.codes) {
        // Several codes may name one tile prefab; each is listed once, in the table's order.
        if (code.tile && std::find(out.begin(), out.end(), code.prefab) == out.end()) out.push_back(code.prefab);
    }
    return out;
}

std::vector<std::string> GameView::flight_prefabs() const { return game_.main.services.spawn_table.prefabs(); }

}  // namespace sortie
