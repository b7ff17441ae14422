// Mixdown: one-shot sounds and music are rendered once and cleaned up at the
// edges; looping sounds are rendered as one period of their steady state.
#include "sfx/render.hpp"

#include <algorithm>
#include <cmath>

#include "sfx/audio.hpp"
#include "sfx/layer_render.hpp"

namespace sfx {
namespace {

std::size_t to_samples(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

void add_at(std::vector<double>& mix, const Layer& layer, const Voice& voice,
            std::size_t start) {
    if (start >= mix.size()) return;
    const std::size_t room = mix.size() - start;
    const std::size_t count = std::min(layer_samples(layer, voice).value_or(room), room);
    const std::vector<double> samples = render_layer(layer, voice, count);
    for (std::size_t i = 0; i < count; ++i) mix[start + i] += samples[i];
}

void render_once(const Recipe& recipe, std::vector<double>& mix) {
    for (const Layer& layer : recipe.layers) add_at(mix, layer, Voice{}, to_samples(layer.start));
    for (const NoteEvent& event : recipe.events) {
        const Instrument& instrument = recipe.instruments[event.instrument];
        const Voice voice{event.pitch_hz, event.gate, event.velocity * instrument.gain};
        for (const Layer& layer : instrument.layers)
            add_at(mix, layer, voice, to_samples(event.start + layer.start));
    }
}

// Pulls every rate to a whole number of cycles per period, so the period
// joins up with itself. The shift is at most half a cycle per period.
Layer snapped_to_period(Layer layer, std::size_t period) {
    const double step = static_cast<double>(kSampleRate) / static_cast<double>(period);
    const auto snap = [step](double hz) { return std::max(1.0, std::round(hz / step)) * step; };
    if (layer.freq) {
        double hz = layer.freq->at(0.0);
        if (is_tonal(layer.wave)) hz *= layer.ratio * std::pow(2.0, layer.detune_cents / 1200.0);
        layer.freq = Curve::constant(snap(hz));
        layer.ratio = 1.0;
        layer.detune_cents = 0.0;
    }
    if (layer.vibrato_semitones > 0.0) layer.vibrato_rate = snap(layer.vibrato_rate);
    if (layer.tremolo_depth > 0.0) layer.tremolo_rate = snap(layer.tremolo_rate);
    for (Stage& stage : layer.stages)
        if (auto* filter = std::get_if<FilterStage>(&stage); filter && filter->lfo_rate > 0.0)
            filter->lfo_rate = snap(filter->lfo_rate);
    return layer;
}

// Starts the loop where the wave crosses zero going up, so the first play
// begins without a click; rotating a periodic signal keeps it periodic.
void rotate_to_zero_crossing(std::vector<double>& mix) {
    const std::size_t n = mix.size();
    std::size_t best = 0;
    double best_size = -1.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double before = mix[(i + n - 1) % n];
        if (before < 0.0 && mix[i] >= 0.0) {
            const double size = mix[i] - before;
            if (best_size < 0.0 || size < best_size) {
                best_size = size;
                best = i;
            }
        }
    }
    std::rotate(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(best), mix.end());
}

void render_loop(const Recipe& recipe, std::vector<double>& mix) {
    const std::size_t period = recipe.period_samples();
    // Filters need a moment to forget their silent start; skip whole periods.
    const std::size_t settle_periods = (kSampleRate / 2 + period - 1) / period;
    const std::size_t warmup = settle_periods * period;
    for (const Layer& layer : recipe.layers) {
        const std::vector<double> samples =
            render_layer(snapped_to_period(layer, period), Voice{}, warmup + mix.size(), period);
        for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += samples[warmup + i];
    }
    double mean = 0.0;
    for (const double s : mix) mean += s;
    mean /= static_cast<double>(mix.size());
    for (double& s : mix) s -= mean;
    rotate_to_zero_crossing(mix);
}

void block_dc(std::vector<double>& mix) {
    const double r = 1.0 - 2.0 * kPi * 10.0 / kSampleRate;
    double last_in = 0.0;
    double last_out = 0.0;
    for (double& s : mix) {
        const double out = s - last_in + r * last_out;
        last_in = s;
        last_out = out;
        s = out;
    }
}

// Guarantees a one-shot starts and ends on silence, whatever the recipe says.
void fade_edges(std::vector<double>& mix) {
    const std::size_t in = std::min(mix.size() / 2, to_samples(0.002));
    const std::size_t out = std::min(mix.size() / 2, to_samples(0.010));
    const auto ramp = [](std::size_t i, std::size_t len) {
        return 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(len));
    };
    for (std::size_t i = 0; i < in; ++i) mix[i] *= ramp(i, in);
    for (std::size_t i = 0; i < out; ++i) mix[mix.size() - 1 - i] *= ramp(i, out);
}

void normalize(std::vector<double>& mix, double peak_db) {
    double peak = 0.0;
    for (const double s : mix) peak = std::max(peak, std::abs(s));
    if (peak <= 0.0) return;
    const double scale = std::pow(10.0, peak_db / 20.0) / peak;
    for (double& s : mix) s *= scale;
}

}  // namespace

std::vector<double> render(const Recipe& recipe) {
    std::vector<double> mix(recipe.sample_count(), 0.0);
    if (mix.empty()) return mix;
    if (recipe.loop) {
        render_loop(recipe, mix);
    } else {
        render_once(recipe, mix);
        block_dc(mix);
        fade_edges(mix);
    }
    normalize(mix, recipe.peak_db);
    return mix;
}

std::vector<double> kept_stretch(const Recipe& recipe, const std::vector<double>& samples) {
    if (!recipe.keep_from) return samples;
    const std::size_t from = std::min(samples.size(), to_samples(*recipe.keep_from));
    const std::size_t to = std::clamp(to_samples(*recipe.keep_to), from, samples.size());
    std::vector<double> kept(samples.begin() + static_cast<std::ptrdiff_t>(from),
                             samples.begin() + static_cast<std::ptrdiff_t>(to));
    // The start stays as it is, since the game starts it mid-sound; the cut end fades out.
    const std::size_t out = std::min(kept.size() / 2, to_samples(0.010));
    for (std::size_t i = 0; i < out; ++i)
        kept[kept.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(out));
    return kept;
}

}  // namespace sfx
