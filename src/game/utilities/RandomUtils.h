#pragma once

#include <cstdint>

namespace tovinka::utilities {

// Random whole numbers from the platform's seeded source.
class RandomUtils {
public:
    // min + floor(r × (|max − min| + 1)): counts upwards from min by the span of the two bounds,
    // so both ends are included when min ≤ max.
    static int32_t range(int32_t min, int32_t max);
};

}  // namespace tovinka::utilities
