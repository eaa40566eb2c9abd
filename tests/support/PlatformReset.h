#pragma once

#include <cstdint>
#include <optional>

namespace tovinka::testing {

// Puts the platform's process-wide state back to a fresh start, in one place for every test and
// benchmark: the log (quiet, empty), timers and events (none), the device (the host), the files'
// free-space override (none) and, when a wall time is given, the virtual clock standing at it.
void resetPlatform(std::optional<int64_t> wallMs = std::nullopt);

}  // namespace tovinka::testing
