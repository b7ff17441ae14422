// Top level of a recipe: sound settings, layers and music.
#include "sfx/recipe.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "sfx/audio.hpp"
#include "sfx/directive.hpp"
#include "sfx/error.hpp"
#include "sfx/layer_parser.hpp"
#include "sfx/music.hpp"

namespace sfx {
namespace {

// Turns recipe text into a Recipe ready for rendering. parse_recipe walks the top-level nodes
// once: single directives gather in Settings, instruments and patterns are parsed on the spot, and
// layer blocks and song lines are held back. The settle functions then check the gathered settings
// against each other in the order length, loop, keep, since the later ones read what the earlier
// ones stored in the Recipe. Layers and song lines come last because they depend on the settled
// loop flag and timing.
std::size_t to_samples(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

// Settings that may appear at most once each.
struct Settings {
    std::optional<double> length, peak, tempo;
    std::optional<int> meter, bars;
    std::optional<Token> loop;
    std::optional<double> period;
    std::optional<Token> keep;
    double keep_from = 0.0, keep_to = 0.0;
    // Head of the first node, used as the place to report errors that belong to the recipe as a
    // whole, such as a missing length.
    Token first{"", Location{}};
};

// Must run before the slot is filled: an occupied slot is what reveals the repeat, and the error
// points at the second occurrence.
template <typename T>
void once(std::optional<T>& slot, const Token& head) {
    if (slot) throw RecipeError(head.where, "'" + head.text + "' is given twice");
}

void read_setting(Settings& s, const Node& node) {
    Directive d(node);
    const std::string& name = node.head.text;
    if (name == "length") {
        once(s.length, node.head);
        d.expect_values(1, 1);
        s.length = d.number(0, 0.001, 600.0);
    } else if (name == "peak") {
        once(s.peak, node.head);
        d.expect_values(1, 1);
        s.peak = d.number(0, -60.0, 0.0);
    } else if (name == "tempo") {
        once(s.tempo, node.head);
        d.expect_values(1, 1);
        s.tempo = d.number(0, 20.0, 400.0);
    } else if (name == "meter") {
        once(s.meter, node.head);
        d.expect_values(1, 1);
        s.meter = parse_integer(d.positional()[0], 1, 16);
    } else if (name == "bars") {
        once(s.bars, node.head);
        d.expect_values(1, 1);
        s.bars = parse_integer(d.positional()[0], 1, 512);
    } else if (name == "loop") {
        once(s.loop, node.head);
        d.expect_values(0, 0);
        s.loop = node.head;
        // The default period is the recipe length, which is not known until settle_length has run,
        // so settle_loop fills it in.
        s.period = d.take_number("period", 0.001, 600.0);
    } else if (name == "keep") {
        once(s.keep, node.head);
        d.expect_values(2, 2);
        s.keep = node.head;
        s.keep_from = d.number(0, 0.0, 600.0);
        s.keep_to = d.number(1, 0.0, 600.0);
    } else {
        throw RecipeError(node.head.where, "unknown directive '" + name + "'");
    }
    d.finish();
}

// Music length is derived, not stated: 8 bars of 4 beats at tempo 120 give 8 * 4 * 60 / 120 = 16
// seconds.
void settle_length(Recipe& recipe, const Settings& s, bool music) {
    if (!music) {
        if (!s.length) throw RecipeError(s.first.where, "recipe has no 'length'");
        recipe.length = *s.length;
        return;
    }
    if (s.length)
        throw RecipeError(s.first.where, "music takes its length from tempo, meter and bars");
    if (!s.tempo || !s.bars)
        throw RecipeError(s.first.where, "music needs 'tempo' and 'bars'");
    recipe.length = *s.bars * s.meter.value_or(4) * 60.0 / *s.tempo;
}

void settle_loop(Recipe& recipe, const Settings& s, bool music) {
    if (!s.loop) return;
    if (music) throw RecipeError(s.loop->where, "music loops by itself; drop 'loop'");
    recipe.loop = true;
    recipe.period = s.period.value_or(recipe.length);
    const std::size_t period = to_samples(recipe.period);
    // Checked in whole samples because render_loop works in samples. If the rate were 44100, a
    // length of 2 s would be 88200 samples: a period of 0.5 s (22050) divides it, while 0.75 s
    // (33075) leaves 22050 over and is refused. The zero test comes first so that the modulo never
    // divides by zero.
    if (period == 0 || recipe.sample_count() % period != 0)
        throw RecipeError(s.loop->where, "the loop period must divide the length exactly");
}

void settle_keep(Recipe& recipe, const Settings& s) {
    if (!s.keep) return;
    if (recipe.loop) throw RecipeError(s.keep->where, "a looping sound is kept whole; drop 'keep'");
    if (s.keep_to <= s.keep_from || s.keep_to > recipe.length)
        throw RecipeError(s.keep->where, "'keep FROM TO' needs FROM < TO <= the length");
    // Both ends are set together, because kept_stretch tests only keep_from before it reads
    // keep_to.
    recipe.keep_from = s.keep_from;
    recipe.keep_to = s.keep_to;
}

}  // namespace

std::size_t Recipe::sample_count() const { return to_samples(length); }
std::size_t Recipe::period_samples() const { return to_samples(period); }

Recipe parse_recipe(std::string_view text) {
    const std::vector<Node> nodes = parse_blocks(tokenize(text));
    Settings settings;
    if (!nodes.empty()) settings.first = nodes.front().head;

    // Pointers into nodes, which is const and outlives them. Parsing waits because a 'loop' line
    // may come after the layer, and LayerContext needs its outcome.
    std::vector<const Node*> layer_blocks;
    std::vector<Node> song_lines;
    std::vector<Pattern> patterns;
    Recipe recipe;
    // Seeds follow file order: two instruments get 1 and 101, then the top-level layers count up
    // from 201. Adding or moving an instrument therefore shifts the seeds handed out after it.
    std::uint64_t seed = 1;
    for (const Node& node : nodes) {
        const std::string& name = node.head.text;
        if (name == "layer") {
            layer_blocks.push_back(&node);
        } else if (name == "instrument") {
            Instrument instrument = parse_instrument(node, seed);
            seed += 100;
            for (const Instrument& other : recipe.instruments)
                if (other.name == instrument.name)
                    throw RecipeError(node.head.where,
                                      "instrument '" + instrument.name + "' is defined twice");
            recipe.instruments.push_back(std::move(instrument));
        } else if (name == "pattern") {
            Pattern pattern = parse_pattern(node);
            for (const Pattern& other : patterns)
                if (other.name == pattern.name)
                    throw RecipeError(node.head.where,
                                      "pattern '" + pattern.name + "' is defined twice");
            patterns.push_back(std::move(pattern));
        } else if (name == "song") {
            song_lines.push_back(node);
        } else {
            read_setting(settings, node);
        }
    }

    const bool music = settings.tempo || !song_lines.empty() || !patterns.empty() ||
                       !recipe.instruments.empty();
    settle_length(recipe, settings, music);
    settle_loop(recipe, settings, music);
    settle_keep(recipe, settings);
    recipe.peak_db = settings.peak.value_or(-3.0);

    for (const Node* block : layer_blocks)
        recipe.layers.push_back(parse_layer(*block, LayerContext{false, recipe.loop, seed++}));

    if (music) {
        if (song_lines.empty()) throw RecipeError(settings.first.where, "music needs a 'song' line");
        // Tempo and bars can be dereferenced here because settle_length has already thrown if
        // either is unset.
        const Timing timing{*settings.tempo, settings.meter.value_or(4), *settings.bars};
        recipe.events = arrange(song_lines, patterns, recipe.instruments, timing);
    } else if (recipe.layers.empty()) {
        throw RecipeError(settings.first.where, "recipe has no layer");
    }
    return recipe;
}

}  // namespace sfx
