#include "utilities/RandomUtils.h"

#include <cmath>
#include <cstdlib>

#include "platform/random/Random.h"

namespace tovinka::utilities {

int32_t RandomUtils::range(int32_t min, int32_t max) {
    // 64-bit arithmetic: the span of two 32-bit bounds does not fit in 32 bits.
    const int64_t span = std::llabs(static_cast<int64_t>(max) - min) + 1;
    const double r = platform::Random::instance().next();
    const auto offset = static_cast<int64_t>(std::floor(r * static_cast<double>(span)));
    return static_cast<int32_t>(min + offset);
}

}  // namespace tovinka::utilities
