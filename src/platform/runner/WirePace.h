#pragma once

#include <cstdint>

namespace tovinka::platform {

// What a headless run keeps pace with while an HTTP transfer is on the wire: whether one is, a wall
// clock and the transfers' sockets. The game runs on HttpWirePace; tests give a clock of their own.
class WirePace {
public:
    virtual ~WirePace() = default;
    // Whether a transfer is on the wire.
    virtual bool transferring() = 0;
    // Real milliseconds on a clock that never goes back.
    virtual int64_t wallMs() = 0;
    // Blocks up to `ms` for activity of the transfers (a reply, a failure) and advances them.
    virtual void waitForActivity(int64_t ms) = 0;
};

}  // namespace tovinka::platform
