// Filters whose cutoff may change every sample: a one-pole for gentle
// slopes and a state-variable filter for resonant and band-pass shapes.
#pragma once

namespace sfx {

class OnePole {
public:
    double lowpass(double x, double cutoff_hz);
    double highpass(double x, double cutoff_hz) { return x - lowpass(x, cutoff_hz); }

private:
    double state_ = 0.0;
    double cutoff_ = -1.0;  // coefficients are only recomputed when it moves
    double a_ = 0.0;
};

// Topology-preserving SVF: stays stable while the cutoff sweeps.
class Svf {
public:
    struct Out {
        double low;
        double band;  // unity gain at the centre frequency
        double high;
    };

    Out process(double x, double cutoff_hz, double q);

private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
    double cutoff_ = -1.0;
    double q_ = -1.0;
    double k_ = 0.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
};

}  // namespace sfx
