#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tovinka::lib::delay {

// One step of a delay chain: calls func after wait passes of its provider. Always held by
// std::shared_ptr (make_shared), because chain() links steps through it. A follower owns its
// predecessor, so holding the last link of a chain keeps the whole chain alive.
class Delay : public std::enable_shared_from_this<Delay> {
public:
    // A delay of waitingFrame passes; 0 counts as 1.
    Delay(uint32_t waitingFrame, std::function<void()> func);

    // A follower that waits waitingFrame passes after this delay has fired; returns the follower.
    std::shared_ptr<Delay> chain(uint32_t waitingFrame, std::function<void()> func);
    // Makes a fired delay new again, unlinked, for reuse by its provider.
    void rearm(uint32_t waitingFrame, std::function<void()> func);

    // Passes still to wait.
    uint32_t wait;
    // What to call; cleared once called.
    std::function<void()> func;
    // The predecessor that has not fired yet; a delay with one does not count.
    std::shared_ptr<Delay> prev;
    // The follower, released when this delay fires.
    std::weak_ptr<Delay> next;
};

}  // namespace tovinka::lib::delay
