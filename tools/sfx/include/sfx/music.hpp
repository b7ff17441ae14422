// Patterns and songs: step grids of notes and hits, and the order in which
// each track plays them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "sfx/recipe.hpp"
#include "sfx/syntax.hpp"

namespace sfx {

struct PatternHit {
    Token instrument;
    Location where;
    std::size_t step = 0;
    std::size_t length = 1;  // in steps, grown by '-'
    std::optional<double> pitch_hz;
    double velocity = 1.0;
};

struct Pattern {
    std::string name;
    Location where;
    std::size_t steps_per_bar = 0;
    std::size_t bars = 0;
    std::vector<PatternHit> hits;
};

struct Timing {
    double tempo = 120.0;  // quarter notes per minute
    int meter = 4;         // beats per bar
    int bars = 0;
};

Pattern parse_pattern(const Node& block);

Instrument parse_instrument(const Node& block, std::uint64_t first_seed);

// Every "song" line is one track playing its patterns back to back; all
// tracks run in parallel and must last exactly timing.bars bars.
std::vector<NoteEvent> arrange(const std::vector<Node>& song_lines,
                               const std::vector<Pattern>& patterns,
                               const std::vector<Instrument>& instruments, const Timing& timing);

}  // namespace sfx
