#pragma once

#include <cstdint>

namespace tovinka::data {

// Names a sheep on the field without pointing at it: the field resolves it (FieldManager::sheepFrom)
// to the sheep while it is on the field, and to null once it has been removed, so that delayed work
// and holders never reach a removed sheep.
struct SheepHandle {
    uint64_t serial = 0;
    bool operator==(const SheepHandle&) const = default;
};

}  // namespace tovinka::data
