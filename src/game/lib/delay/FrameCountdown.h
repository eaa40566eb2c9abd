#pragma once

#include <cstdint>

namespace tovinka::lib::delay {

// One pending delayed step without a function object or heap cell: the owner ticks it once per frame
// and acts when tick() answers true. It counts like a delay of DelayProvider (a wait of 0 counts as 1);
// a countdown started from the action of one ticked earlier in the same pass, and ticked after it, is
// counted down in that pass as a delay made inside a provider's pass is.
class FrameCountdown {
public:
    // Starts (or restarts) the wait.
    void start(uint32_t waitFrame) { wait = waitFrame == 0 ? 1 : waitFrame; }
    // Drops the wait; tick() answers false until the next start.
    void cancel() { wait = 0; }
    bool isPending() const { return wait > 0; }
    // One pass: true on the pass on which the wait runs out.
    bool tick() { return wait > 0 && --wait == 0; }

private:
    uint32_t wait = 0;
};

}  // namespace tovinka::lib::delay
