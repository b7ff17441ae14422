// Sample generation for one layer.
#include "sfx/layer_render.hpp"

#include <algorithm>
#include <cmath>

#include "sfx/audio.hpp"
#include "sfx/filter.hpp"
#include "sfx/rng.hpp"

namespace sfx {
namespace {

// Generates the samples of one layer as played by one voice. For each sample, LayerState takes a
// raw value from the oscillator or noise source, passes it through the stages in order, and scales
// it by envelope, gain and velocity. Phases, filter memory and the random generator advance with
// each call, so samples must be made once each and in order. layer_samples tells how long a layer
// lasts by itself, and render_layer produces as many samples as it is asked for.
double adsr_level(const Adsr& env, double gate, double t) {
    // The level as if the note were never released. The release reuses it at the gate, so a note
    // that ends during its attack fades from the level it had reached: attack 0.1 and gate 0.05
    // start the fall at 0.5.
    const auto held = [&env](double u) {
        if (u < env.attack) return u / env.attack;
        u -= env.attack;
        // Falls in a straight line from 1 to the sustain level: with sustain 0.6 and decay 0.2,
        // the level after 0.1 s of decay is 1 - 0.4 * 0.5 = 0.8.
        if (u < env.decay) return 1.0 - (1.0 - env.sustain) * u / env.decay;
        return env.sustain;
    };
    if (t < gate) return held(t);
    if (env.release <= 0.0) return 0.0;
    const double r = (t - gate) / env.release;
    if (r >= 1.0) return 0.0;
    // A squared fall sounds like a natural decay and still reaches 0 exactly.
    return held(gate) * (1.0 - r) * (1.0 - r);
}

double sine_lfo(double rate, double t) { return std::sin(2.0 * kPi * rate * t); }

class LayerState {
public:
    // Keeps references to the layer and voice, so both must outlive this object.
    LayerState(const Layer& layer, const Voice& voice)
        : layer_(layer), voice_(voice), rng_(layer.seed), stages_(layer.stages.size()) {
        tuning_ = layer.ratio * std::pow(2.0, layer.detune_cents / 1200.0);
        // A note rescales the whole freq curve so that its first point lands on the pitch: a curve
        // from 200 to 100 played at 440 Hz runs from 440 to 220. Noise and dust ignore the note's
        // pitch.
        if (voice.pitch_hz && is_tonal(layer.wave))
            tuning_ *= layer.freq ? *voice.pitch_hz / layer.freq->points.front().second
                                  : *voice.pitch_hz;
        // Vibrato swings the frequency linearly, so the average pitch (and a
        // loop's whole number of cycles) is unchanged.
        vibrato_swing_ = std::pow(2.0, layer.vibrato_semitones / 12.0) - 1.0;
    }

    // Replays the same random sequence from its start, and a full hold phase forces a new draw on
    // the next sample. Filter memory and tone phase carry on untouched.
    void restart_noise() {
        rng_ = Rng(layer_.seed);
        hold_phase_ = 1.0;
    }

    double next(double t) {
        double s = source(t);
        // Stages run before the envelope, so the amount of drive distortion does not change as the
        // sound fades.
        for (std::size_t i = 0; i < layer_.stages.size(); ++i) s = apply(i, s, t);
        return s * envelope(t) * layer_.gain * voice_.velocity;
    }

private:
    struct StageState {
        OnePole one_pole;
        Svf svf;
    };

    double frequency(double t) const {
        double f = (layer_.freq ? layer_.freq->at(t) : 1.0) * tuning_;
        if (vibrato_swing_ > 0.0) {
            // Delayed vibrato eases in, as a player's would.
            const double ramp = layer_.vibrato_delay > 0.0
                                    ? std::clamp((t - layer_.vibrato_delay) / 0.15, 0.0, 1.0)
                                    : 1.0;
            f *= 1.0 + vibrato_swing_ * ramp * sine_lfo(layer_.vibrato_rate, t);
        }
        return f;
    }

    double source(double t) {
        switch (layer_.wave) {
            case Wave::Noise:
                if (!layer_.freq) return rng_.bipolar();
                // Sample and hold: freq sets how many new values are drawn per second, so a tenth
                // of the sample rate holds each one for about ten samples.
                hold_phase_ += frequency(t) / kSampleRate;
                if (hold_phase_ >= 1.0) {
                    // Removing all whole cycles, not just one, keeps the phase below 1 even if
                    // freq exceeds the sample rate.
                    hold_phase_ -= std::floor(hold_phase_);
                    held_ = rng_.bipolar();
                }
                return held_;
            case Wave::Dust: {
                // Clicks are scaled to carry the power of white noise, so
                // thinning them out changes the texture, not the loudness.
                const double density = std::max(layer_.freq ? frequency(t) : 20.0, 0.1);
                // The chance of a click in each sample, so density is the average number of clicks
                // per second.
                if (rng_.uniform() >= density / kSampleRate) return 0.0;
                return rng_.bipolar() * std::sqrt(kSampleRate / density);
            }
            default: {
                const double dt = frequency(t) / kSampleRate;
                const double s = tone_sample(layer_.wave, phase_, dt, layer_.duty);
                // The phase counts cycles and grows by the current frequency, so a changing pitch
                // bends the wave without a jump.
                phase_ += dt;
                phase_ -= std::floor(phase_);
                return s;
            }
        }
    }

    double apply(std::size_t index, double s, double t) {
        const Stage& stage = layer_.stages[index];
        // Dividing by tanh(amount) maps an input of 1 to exactly 1, whatever the drive.
        if (const auto* drive = std::get_if<DriveStage>(&stage))
            return std::tanh(drive->amount * s) / std::tanh(drive->amount);
        const auto& filter = std::get<FilterStage>(stage);
        double cutoff = filter.cutoff.at(t);
        if (filter.lfo_rate > 0.0)
            cutoff *= std::pow(2.0, filter.lfo_octaves * sine_lfo(filter.lfo_rate, t));
        // There is one state per stage, so two filters of the same kind do not share memory. A
        // drive stage leaves its entry unused.
        StageState& state = stages_[index];
        switch (filter.kind) {
            case FilterKind::Lowpass:
                return filter.q ? state.svf.process(s, cutoff, *filter.q).low
                                : state.one_pole.lowpass(s, cutoff);
            case FilterKind::Highpass:
                return filter.q ? state.svf.process(s, cutoff, *filter.q).high
                                : state.one_pole.highpass(s, cutoff);
            case FilterKind::Bandpass:
                return state.svf.process(s, cutoff, *filter.q).band;
        }
        return s;
    }

    double envelope(double t) const {
        double level = 1.0;
        // adsr wins when a layer has both adsr and amp.
        if (layer_.adsr)
            level = adsr_level(*layer_.adsr, voice_.gate, t);
        else if (layer_.amp)
            level = layer_.amp->at(t);
        // Tremolo only lowers the level: a depth of 0.5 swings it between 1 and 0.5.
        if (layer_.tremolo_depth > 0.0)
            level *= 1.0 - layer_.tremolo_depth * (0.5 + 0.5 * sine_lfo(layer_.tremolo_rate, t));
        return level;
    }

    const Layer& layer_;
    const Voice& voice_;
    Rng rng_;
    std::vector<StageState> stages_;
    double tuning_ = 1.0;
    double vibrato_swing_ = 0.0;
    double phase_ = 0.0;
    double hold_phase_ = 1.0;  // draws a fresh value on the first sample
    double held_ = 0.0;
};

}  // namespace

// Gives nullopt when the layer has no end of its own, leaving the length to the caller. The count
// starts at the layer's own first sample and does not include layer.start.
std::optional<std::size_t> layer_samples(const Layer& layer, const Voice& voice) {
    double seconds = 0.0;
    if (layer.adsr)
        seconds = voice.gate + layer.adsr->release;
    else if (layer.amp && !layer.amp->is_constant() && layer.amp->final_value() == 0.0)
        seconds = layer.amp->end_time();
    else
        return std::nullopt;
    return static_cast<std::size_t>(std::ceil(seconds * kSampleRate));
}

std::vector<double> render_layer(const Layer& layer, const Voice& voice, std::size_t count,
                                 std::size_t noise_period) {
    std::vector<double> out(count);
    LayerState state(layer, voice);
    for (std::size_t i = 0; i < count; ++i) {
        // A noise_period of 0 turns this off. Otherwise the random source repeats every
        // noise_period samples.
        if (noise_period > 0 && i % noise_period == 0) state.restart_noise();
        out[i] = state.next(static_cast<double>(i) / kSampleRate);
    }
    return out;
}

}  // namespace sfx
