#pragma once

#include <cstdint>

namespace tovinka::platform {

// Hands out process-wide unique, increasing numbers, so a cache keyed by one never confuses two states
// (not even of two objects that lived at the same address).
class VersionCounter {
public:
    // The next number (never 0).
    static std::uint64_t next() {
        static std::uint64_t counter = 0;
        return ++counter;
    }
};

}  // namespace tovinka::platform
