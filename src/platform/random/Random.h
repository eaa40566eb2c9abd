#pragma once

#include <cstdint>

namespace tovinka::platform {

// The game's one source of uniform randomness; a seeded run is reproducible.
class Random {
public:
    // The one source of the process.
    static Random& instance();
    // A second source for views only (bleats and other looks), so that attaching views never shifts
    // the draws of the model from instance().
    static Random& views();

    // Restarts the sequence from a seed.
    void seed(uint64_t seed);
    // The seed in use.
    uint64_t currentSeed() const { return seed_; }
    // A double in [0, 1).
    double next();

private:
    uint64_t seed_ = 0;
    uint64_t state_[4] = {};
};

}  // namespace tovinka::platform
