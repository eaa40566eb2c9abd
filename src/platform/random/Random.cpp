#include "platform/random/Random.h"

#include <chrono>

namespace tovinka::platform {
namespace {

uint64_t splitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random& Random::instance() {
    static Random random = [] {
        Random r;
        // Unseeded runs differ from each other; --seed replaces this at start.
        auto now = std::chrono::system_clock::now().time_since_epoch();
        r.seed(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        return r;
    }();
    return random;
}

Random& Random::views() {
    static Random random = [] {
        Random r;
        r.seed(instance().currentSeed() ^ 0x5eedf0f1e3d5ULL);
        return r;
    }();
    return random;
}

void Random::seed(uint64_t seed) {
    seed_ = seed;
    // xoshiro256** must not start from an all-zero state; splitmix64 spreads any seed over the four words.
    uint64_t x = seed;
    for (auto& word : state_) word = splitMix64(x);
}

double Random::next() {
    uint64_t result = rotl(state_[1] * 5, 7) * 9;
    uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    // The top 53 bits fill a double's mantissa exactly, so the result is below 1.
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

}  // namespace tovinka::platform
