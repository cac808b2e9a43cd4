#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A small stereo room: eight damped feedback combs in parallel and four all-pass diffusers in series per
// side, the right side slightly longer than the left so the tail is wide.
class Reverb {
public:
    // room 0..1 (tail of about 0.5 s to 4 s), damp 0..1 (darker tail when higher).
    Reverb(double sampleRate, double room, double damp);

    // One mono input sample in, the wet left and right samples out.
    std::pair<double, double> process(double in);

private:
    struct Comb {
        std::vector<double> buffer;
        std::size_t at = 0;
        double store = 0.0;
    };
    struct AllPass {
        std::vector<double> buffer;
        std::size_t at = 0;
    };

    double comb(Comb& c, double in) const;
    static double allPass(AllPass& a, double in);

    std::vector<Comb> combs_[2];
    std::vector<AllPass> allPasses_[2];
    double feedback_;
    double damp_;
};

}  // namespace engine
