// Directives inside a layer block.
#include "sfx/layer_parser.hpp"

#include <cmath>
#include <string>

#include "sfx/directive.hpp"
#include "sfx/error.hpp"

namespace sfx {
namespace {

// Builds a Layer from the directives in a layer block. parse_layer fills in defaults from the
// context, hands each child to parse_directive, and checks the finished layer afterwards, since
// directives may come in any order. The ranges enforced here are what the renderer relies on to
// avoid dividing by zero or reading an unset q.
double decibels(double db) { return std::pow(10.0, db / 20.0); }

// Only a steady context is restricted; elsewhere any curve passes. The caller must have parsed the
// curve already.
void require_steady(const Curve& curve, const Token& head, const LayerContext& context) {
    if (context.steady && !curve.is_constant())
        throw RecipeError(head.where, "a looping sound must not change over time; '" + head.text +
                                          "' needs a single value (use an lfo instead)");
}

FilterStage parse_filter(Directive& d, FilterKind kind, const LayerContext& context) {
    FilterStage stage;
    stage.kind = kind;
    d.expect_values(1, 64);
    stage.cutoff = parse_curve(d.positional(), d.head());
    require_steady(stage.cutoff, d.head(), context);
    // Checking the points is enough, because interpolation between two positive values stays
    // between them.
    for (const auto& point : stage.cutoff.points)
        if (point.second <= 0.0) throw RecipeError(d.head().where, "cutoff must be above 0 Hz");
    // Leaving q unset is meaningful: the renderer then uses the one-pole filter for lowpass and
    // highpass. Bandpass exists only in the resonant form and reads q unconditionally, so it gets
    // a default below.
    stage.q = d.take_number("q", 0.1, 40.0);
    if (kind == FilterKind::Bandpass && !stage.q) stage.q = 0.707;
    // A rate of 0 means no sweep. The depth counts octaves either way, so depth=1 on a 1000 Hz
    // cutoff swings it between 500 and 2000 Hz. Giving lfo without depth leaves the cutoff still.
    stage.lfo_rate = d.take_number("lfo", 0.01, 100.0).value_or(0.0);
    stage.lfo_octaves = d.take_number("depth", 0.0, 6.0).value_or(0.0);
    return stage;
}

// Filters and drive append to stages, so their order in the recipe is the order of processing. The
// other directives assign fields, so a repeated one replaces the earlier value. has_osc is only
// ever set to true here, which lets parse_layer tell a chosen wave from the default.
void parse_directive(Layer& layer, Directive& d, const LayerContext& context, bool& has_osc) {
    const std::string& name = d.head().text;
    if (name == "osc") {
        d.expect_values(1, 1);
        const std::optional<Wave> wave = wave_from_name(d.positional()[0].text);
        if (!wave)
            throw RecipeError(d.positional()[0].where,
                              "unknown oscillator '" + d.positional()[0].text +
                                  "' (sine, square, saw, triangle, noise, dust)");
        layer.wave = *wave;
        layer.duty = d.take_number("duty", 0.05, 0.95).value_or(0.5);
        has_osc = true;
    } else if (name == "freq") {
        d.expect_values(1, 64);
        layer.freq = parse_curve(d.positional(), d.head());
        require_steady(*layer.freq, d.head(), context);
        // Besides being audible nonsense, a first point of 0 would break the renderer, which
        // divides the note's pitch by it.
        for (const auto& point : layer.freq->points)
            if (point.second <= 0.0) throw RecipeError(d.head().where, "'freq' must be above 0");
    } else if (name == "amp") {
        d.expect_values(1, 64);
        layer.amp = parse_curve(d.positional(), d.head());
        require_steady(*layer.amp, d.head(), context);
    } else if (name == "adsr") {
        // The release starts when the note's gate ends, and only notes have a gate.
        if (!context.in_instrument)
            throw RecipeError(d.head().where, "'adsr' follows a note; use 'amp' outside instruments");
        d.expect_values(4, 4);
        // In order: attack, decay, sustain level and release. Times are in seconds and the sustain
        // is a level from 0 to 1; a release of 0 cuts the note off at its gate.
        layer.adsr = Adsr{d.number(0, 0.001, 10.0), d.number(1, 0.001, 10.0),
                          d.number(2, 0.0, 1.0), d.number(3, 0.0, 10.0)};
    } else if (name == "ratio") {
        d.expect_values(1, 1);
        layer.ratio = d.number(0, 0.01, 100.0);
    } else if (name == "detune") {
        d.expect_values(1, 1);
        layer.detune_cents = d.number(0, -1200.0, 1200.0);
    } else if (name == "vibrato") {
        d.expect_values(0, 0);
        layer.vibrato_rate = d.take_number("rate", 0.01, 50.0).value_or(5.0);
        // The 12 semitone limit keeps the renderer's swing at 1 or less, so the frequency can dip
        // to 0 but not below.
        layer.vibrato_semitones = d.take_number("depth", 0.0, 12.0).value_or(0.2);
        layer.vibrato_delay = d.take_number("delay", 0.0, 10.0).value_or(0.0);
    } else if (name == "tremolo") {
        d.expect_values(0, 0);
        layer.tremolo_rate = d.take_number("rate", 0.01, 200.0).value_or(5.0);
        layer.tremolo_depth = d.take_number("depth", 0.0, 1.0).value_or(0.5);
    } else if (name == "at") {
        d.expect_values(1, 1);
        layer.start = d.number(0, 0.0, 600.0);
        if (context.steady && layer.start > 0.0)
            throw RecipeError(d.head().where, "layers of a looping sound all start at 0");
    } else if (name == "gain") {
        d.expect_values(1, 1);
        // Stored as a linear factor: 0 dB gives 1, 20 dB gives 10 and -20 dB gives 0.1.
        layer.gain = decibels(d.number(0, -120.0, 40.0));
    } else if (name == "seed") {
        d.expect_values(1, 1);
        layer.seed = static_cast<std::uint64_t>(parse_integer(d.positional()[0], 0, 1 << 30));
    } else if (name == "lowpass") {
        layer.stages.emplace_back(parse_filter(d, FilterKind::Lowpass, context));
    } else if (name == "highpass") {
        layer.stages.emplace_back(parse_filter(d, FilterKind::Highpass, context));
    } else if (name == "bandpass") {
        layer.stages.emplace_back(parse_filter(d, FilterKind::Bandpass, context));
    } else if (name == "drive") {
        d.expect_values(1, 1);
        // The lower limit keeps tanh(amount), the renderer's divisor, away from 0.
        layer.stages.emplace_back(DriveStage{d.number(0, 0.1, 50.0)});
    } else {
        throw RecipeError(d.head().where, "unknown layer directive '" + name + "'");
    }
    // Runs after whichever branch was taken, so directives that read no options, such as gain,
    // still reject stray ones.
    d.finish();
}

}  // namespace

Layer parse_layer(const Node& block, const LayerContext& context) {
    if (!block.args.empty())
        throw RecipeError(block.args.front().where, "'layer' takes no values");
    Layer layer;
    layer.where = block.head.where;
    // A default that a seed directive in the block replaces.
    layer.seed = context.seed;
    bool has_osc = false;
    for (const Node& child : block.children) {
        if (child.block)
            throw RecipeError(child.head.where, "'" + child.head.text + "' cannot go inside a layer");
        Directive d(child);
        parse_directive(layer, d, context, has_osc);
    }
    if (!has_osc) throw RecipeError(block.head.where, "layer has no 'osc'");
    // Inside an instrument the note supplies the pitch, so freq may be left out there; check_pitch
    // in music.cpp covers hits without a note.
    if (is_tonal(layer.wave) && !layer.freq && !context.in_instrument)
        throw RecipeError(block.head.where, "a tonal layer needs 'freq'");
    // A note has to fade out: adsr does so through its release, and an amp curve by ending at 0.
    if (context.in_instrument && !layer.adsr && !(layer.amp && layer.amp->final_value() == 0.0))
        throw RecipeError(block.head.where,
                          "an instrument layer needs 'adsr' or an 'amp' curve that ends at 0");
    if (context.steady && layer.adsr)
        throw RecipeError(block.head.where, "a looping sound cannot use 'adsr'");
    return layer;
}

}  // namespace sfx
