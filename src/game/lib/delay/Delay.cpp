/*
 * Builds and links the steps of a delay chain; the counting down happens elsewhere, through the
 * public fields.
 */
#include "lib/delay/Delay.h"

#include <utility>

#include "platform/core/Log.h"

namespace tovinka::lib::delay {

Delay::Delay(uint32_t waitingFrame, std::function<void()> func)
    : wait(waitingFrame == 0 ? 1 : waitingFrame), func(std::move(func)) {}

void Delay::rearm(uint32_t waitingFrame, std::function<void()> func) {
    wait = waitingFrame == 0 ? 1 : waitingFrame;
    this->func = std::move(func);
    prev.reset();
    next.reset();
}

std::shared_ptr<Delay> Delay::chain(uint32_t waitingFrame, std::function<void()> func) {
    auto follower = std::make_shared<Delay>(waitingFrame, std::move(func));
    // The link back is strong and the link forward weak, so a chain forms no ownership cycle. The
    // lock gives null when no shared pointer owns this delay.
    follower->prev = weak_from_this().lock();
    if (!follower->prev) {
        platform::Log::write(
            "Delay.chain(): this delay is not held by a shared pointer, the follower stands alone");
        return follower;
    }
    next = follower;
    return follower;
}

}  // namespace tovinka::lib::delay
