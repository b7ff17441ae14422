// ShellWords: what the menus, the pause card, the closing cards and the flight's gauges say,
// asked of the words table once, when the game is made. check_game_words asks for every word
// of the game, the runs' included, so that a program can stop at load before it opens a window.
#pragma once

#include "engine/word_table.h"

namespace sortie {

struct ShellWords {
    explicit ShellWords(const WordTable& table);

    // the title and the main menu
    Phrase title, tagline, start, version, missions, survival, high_score;
    // mission select
    Phrase missions_heading, missions_hint, retry, phase;
    // the pause card
    Phrase paused, tap_to_go_on, come_back_and_tap, come_back, get_ready, go_on, quit;
    // the closing cards, and the pass card's account of the flight
    Phrase passed, game_over, flight_one_attempt, flight_attempts;
    // the flight's gauges
    Phrase altitude;
};

// Throws ContentError at the first word of the game that `table` lacks, or gives with other
// placeholders than the game fills in.
void check_game_words(const WordTable& table);

}  // namespace sortie
