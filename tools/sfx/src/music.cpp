// Instruments, step patterns and song arrangement.
#include "sfx/music.hpp"

#include <cctype>
#include <cmath>
#include <string>

#include "sfx/directive.hpp"
#include "sfx/error.hpp"
#include "sfx/layer_parser.hpp"
#include "sfx/notes.hpp"

namespace sfx {
namespace {

// Reads patterns and instruments from recipe blocks and turns song lines into timed note events.
// parse_pattern stores each row as hits measured in steps, and parse_instrument collects layers
// with a gain and a gate. arrange then walks the song, looks up patterns and instruments by name,
// and converts steps to seconds from the tempo and meter. Instrument names and missing pitches are
// checked only there, so a pattern that no song line uses is not checked for them.
bool is_name(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// Also rejects a missing or second value, so callers need no count check of their own.
std::string require_name(const Directive& d, const char* what) {
    d.expect_values(1, 1);
    const Token& name = d.positional()[0];
    if (!is_name(name.text))
        throw RecipeError(name.where, std::string(what) + " names use letters, digits and '_'");
    return name.text;
}

// The row's head names the instrument and its arguments are the steps. row_steps is 0 until the
// first row sets it, and later rows must match it.
void parse_row(Pattern& pattern, const Node& row, std::size_t& row_steps) {
    std::size_t step = 0;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t sounding = kNone;  // hit that '-' would extend
    for (const Token& token : row.args) {
        const std::string& text = token.text;
        if (text == "|") {
            // A bar line takes up no step; it only asserts that whole bars came before it.
            if (step % pattern.steps_per_bar != 0)
                throw RecipeError(token.where, "bar line after " + std::to_string(step) +
                                                   " steps, but bars have " +
                                                   std::to_string(pattern.steps_per_bar));
            continue;
        }
        if (text == ".") {
            // A rest ends the note, so a '-' straight after it is an error.
            sounding = kNone;
        } else if (text == "-") {
            if (sounding == kNone) throw RecipeError(token.where, "'-' has no note to hold");
            // Holding lengthens the existing hit instead of adding one: C4 - - . gives a single
            // hit of length 3. A hold may cross a bar line.
            ++pattern.hits[sounding].length;
        } else {
            // Starts one step long at velocity 0.8, which a plain note name keeps.
            PatternHit hit{row.head, token.where, step, 1, std::nullopt, 0.8};
            if (text == "x" || text == "X" || text == "o") {
                hit.velocity = text == "X" ? 1.0 : text == "x" ? 0.75 : 0.4;
            } else {
                std::string note = text;
                // One accent mark is allowed: C4! plays at 1.0 and C4? at 0.5. It must be removed
                // before the lookup, since note_frequency accepts nothing after the octave digit.
                if (note.back() == '!' || note.back() == '?') {
                    hit.velocity = note.back() == '!' ? 1.0 : 0.5;
                    note.pop_back();
                }
                hit.pitch_hz = note_frequency(note);
                if (!hit.pitch_hz)
                    throw RecipeError(token.where, "unknown step '" + text +
                                                       "' (a note such as C4 or F#3, x, X, o, "
                                                       "'-' to hold, '.' to rest)");
            }
            // An index, not a pointer, because push_back may move the hits. It is taken before the
            // push, so it names the new hit.
            sounding = pattern.hits.size();
            pattern.hits.push_back(hit);
        }
        ++step;
    }
    if (step == 0 || step % pattern.steps_per_bar != 0)
        throw RecipeError(row.head.where, "row has " + std::to_string(step) +
                                              " steps, not a whole number of " +
                                              std::to_string(pattern.steps_per_bar) +
                                              "-step bars");
    if (row_steps != 0 && step != row_steps)
        throw RecipeError(row.head.where, "row has " + std::to_string(step) +
                                              " steps but the first row has " +
                                              std::to_string(row_steps));
    row_steps = step;
}

// The reference points into the given vector, so it is valid only while that vector is unchanged.
// If names repeat, the first match wins.
const Pattern& find_pattern(const std::vector<Pattern>& patterns, const Token& name) {
    for (const Pattern& pattern : patterns)
        if (pattern.name == name.text) return pattern;
    throw RecipeError(name.where, "unknown pattern '" + name.text + "'");
}

std::size_t find_instrument(const std::vector<Instrument>& instruments, const Token& name) {
    for (std::size_t i = 0; i < instruments.size(); ++i)
        if (instruments[i].name == name.text) return i;
    throw RecipeError(name.where, "unknown instrument '" + name.text + "'");
}

// A hit such as x has no pitch, which is fine for noise, dust and tonal layers with their own
// freq. Only a tonal layer without one needs a note.
void check_pitch(const Instrument& instrument, const PatternHit& hit) {
    if (hit.pitch_hz) return;
    for (const Layer& layer : instrument.layers)
        if (is_tonal(layer.wave) && !layer.freq)
            throw RecipeError(hit.where, "instrument '" + instrument.name +
                                             "' has no pitch of its own; give a note here");
}

}  // namespace

Pattern parse_pattern(const Node& block) {
    Directive d(block);
    Pattern pattern;
    pattern.name = require_name(d, "pattern");
    pattern.where = block.head.where;
    const std::optional<Token> steps = d.take("steps");
    if (!steps) throw RecipeError(block.head.where, "pattern needs steps=N (steps per bar)");
    pattern.steps_per_bar = static_cast<std::size_t>(parse_integer(*steps, 1, 64));
    d.finish();

    std::size_t row_steps = 0;
    for (const Node& row : block.children) parse_row(pattern, row, row_steps);
    // parse_row throws on an empty row, so 0 here means that the block had no rows.
    if (row_steps == 0) throw RecipeError(block.head.where, "pattern has no rows");
    pattern.bars = row_steps / pattern.steps_per_bar;
    return pattern;
}

Instrument parse_instrument(const Node& block, std::uint64_t first_seed) {
    Directive d(block);
    Instrument instrument;
    instrument.name = require_name(d, "instrument");
    instrument.where = block.head.where;
    d.finish();
    for (const Node& child : block.children) {
        if (child.head.text == "layer" && child.block) {
            // Each layer gets the next seed by default, so with first_seed 100 the layers use 100,
            // 101 and so on, and noise layers do not start from the same one.
            const std::uint64_t seed = first_seed + instrument.layers.size();
            instrument.layers.push_back(parse_layer(child, LayerContext{true, false, seed}));
            continue;
        }
        Directive setting(child);
        if (child.head.text == "gain") {
            setting.expect_values(1, 1);
            instrument.gain = std::pow(10.0, setting.number(0, -120.0, 40.0) / 20.0);
        } else if (child.head.text == "gate") {
            setting.expect_values(1, 1);
            // The fraction of a hit's written length for which the note is held; arrange
            // multiplies by it.
            instrument.gate = setting.number(0, 0.05, 1.0);
        } else {
            throw RecipeError(child.head.where,
                              "unknown instrument directive '" + child.head.text + "'");
        }
        setting.finish();
    }
    if (instrument.layers.empty()) throw RecipeError(block.head.where, "instrument has no layer");
    return instrument;
}

std::vector<NoteEvent> arrange(const std::vector<Node>& song_lines,
                               const std::vector<Pattern>& patterns,
                               const std::vector<Instrument>& instruments, const Timing& timing) {
    // At tempo 120 with a meter of 4, a bar lasts 60 / 120 * 4 = 2 s. With 16 steps per bar a step
    // is 0.125 s, so step 4 of bar 1 starts at 2 + 0.5 = 2.5 s.
    const double bar_seconds = 60.0 / timing.tempo * timing.meter;
    std::vector<NoteEvent> events;
    for (const Node& line : song_lines) {
        if (line.args.empty()) throw RecipeError(line.head.where, "'song' needs pattern names");
        // Every song line starts again at bar 0, so the lines play together rather than one after
        // another.
        std::size_t bar = 0;
        for (const Token& entry : line.args) {
            const std::size_t star = entry.text.find('*');
            // Without a '*', star is npos and substr returns the whole entry. With intro*4, the
            // name is intro and the count is 4.
            const Token name{entry.text.substr(0, star), entry.where};
            int repeats = 1;
            if (star != std::string::npos)
                repeats = parse_integer(
                    Token{entry.text.substr(star + 1),
                          Location{entry.where.line, entry.where.col + static_cast<int>(star) + 1}},
                    1, 512);
            const Pattern& pattern = find_pattern(patterns, name);
            const double step_seconds = bar_seconds / static_cast<double>(pattern.steps_per_bar);
            for (int r = 0; r < repeats; ++r, bar += pattern.bars) {
                for (const PatternHit& hit : pattern.hits) {
                    const std::size_t index = find_instrument(instruments, hit.instrument);
                    check_pitch(instruments[index], hit);
                    // Events come out grouped by song line, repeat and row, so they are not sorted
                    // by start time.
                    events.push_back(NoteEvent{
                        index,
                        static_cast<double>(bar) * bar_seconds +
                            static_cast<double>(hit.step) * step_seconds,
                        static_cast<double>(hit.length) * step_seconds * instruments[index].gate,
                        hit.pitch_hz, hit.velocity});
                }
            }
        }
        // Each line must fill the declared length exactly; a shorter one needs a pattern of rests
        // to pad it.
        if (bar != static_cast<std::size_t>(timing.bars))
            throw RecipeError(line.head.where, "this song line lasts " + std::to_string(bar) +
                                                   " bars but 'bars' says " +
                                                   std::to_string(timing.bars));
    }
    return events;
}

}  // namespace sfx
