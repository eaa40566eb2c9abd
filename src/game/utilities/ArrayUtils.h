#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "platform/random/Random.h"

namespace tovinka::utilities {

// List helpers.
class ArrayUtils {
public:
    // Fisher–Yates shuffle from the platform's random source, in place; returns arr.
    template <typename T>
    static std::vector<T>& Randomize(std::vector<T>& arr) {
        for (size_t i = arr.size(); i-- > 1;) {
            const auto j = static_cast<size_t>(std::floor(platform::Random::instance().next() * (i + 1)));
            std::swap(arr[i], arr[j]);
        }
        return arr;
    }

    // The shuffled copy (the clone form): arr stays as it was.
    template <typename T>
    static std::vector<T> RandomizedCopy(const std::vector<T>& arr) {
        std::vector<T> copy = arr;
        Randomize(copy);
        return copy;
    }
};

}  // namespace tovinka::utilities
