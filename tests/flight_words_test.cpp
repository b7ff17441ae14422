// The words a mission's flight shows by the aircraft and on its closing cards, and those of
// mission select that come into view after a crash (the retry, the tiles' kept phases), are all
// among the letters GameView gives a front end to ready on the menus: a letter missing there is
// rendered in the middle of a flight, where it costs a frame.
#include <set>

#include "game_fixture.h"
#include "shell/game_view.h"

namespace sortie {
namespace {

// The letters (UTF-8 sequences) of `text`.
std::set<std::string> letters(const std::string& text) {
    std::set<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        out.insert(text.substr(i, n));
        i += n;
    }
    return out;
}

bool carried_by(const Node& node, const std::vector<const Node*>& carriers) {
    for (const Node* n = &node; n; n = n->parent) {
        if (std::find(carriers.begin(), carriers.end(), n) != carriers.end()) return true;
    }
    return false;
}

class FlightWordsTest : public GameFixture {
protected:
    // Flies `scenario` on, a tenth of a second at a time while the flight shows and for three
    // seconds after, and gives the words shown by the aircraft, on a card or on mission select's
    // retry and kept phases that no readied words of the same look hold.
    std::set<std::string> unready_words(const std::string& scenario) {
        sim->run(Scenario::parse(scenario, "test"));
        const GameView view(game());
        std::vector<const Node*> carriers = {main().bomber, main().cards.passed_overlay, main().cards.gameover_overlay, main().screens.retry_button};
        for (const Label* line : main().screens.checkpoint_lines) carriers.push_back(line);
        std::set<std::string> unready;
        auto check = [&](const std::string& name, const std::string& text, int size, Color color) {
            if (text.empty() || text == " ") return;
            std::set<std::string> ready;
            for (const GameView::FlightWords& words : view.flight_words()) {
                if (words.size == size && words.color == color) ready.merge(letters(words.text));
            }
            for (const std::string& letter : letters(text)) {
                if (!ready.count(letter) && letter != "\n") unready.insert(name + ": " + text);
            }
        };
        int shown = 0, after = 0;
        for (int step = 0; step < 2000 && (shown == 0 || view.flight_shown() || ++after < 30); ++step) {
            if (view.flight_shown()) ++shown;
            game().world.visit([&](const Node& node) {
                if (shown == 0 || !node.visible_in_tree() || !carried_by(node, carriers)) return;
                if (node.kind() == NodeKind::Label) {
                    const auto& label = static_cast<const Label&>(node);
                    check(label.name, label.text, label.size, label.color);
                } else if (node.kind() == NodeKind::Button) {
                    const auto& button = static_cast<const Button&>(node);
                    check(button.control, button.caption, button.caption_size, button.caption_color);
                }
            });
            wait(0.1);
        }
        EXPECT_GT(shown, 10) << scenario << ": the flight never showed";
        return unready;
    }
};

TEST_F(FlightWordsTest, EveryLetterAMissionsFlightShowsIsReadiedBeforehand) {
    write_save(R"({"llc":16})");
    boot();
    // Mission 1 to its pass, then mission 3 into its first crash.
    for (const char* scenario : {"wait 2.5; press start; press missions; invulnerable on; autopilot hold; press mission:1; wait 1",
                                 "until-idle max 30; invulnerable off; autopilot off; wait 2; press mission:3; wait 1"}) {
        const std::set<std::string> unready = unready_words(scenario);
        EXPECT_TRUE(unready.empty()) << scenario << ": " << ::testing::PrintToString(unready);
    }
}

}  // namespace
}  // namespace sortie
