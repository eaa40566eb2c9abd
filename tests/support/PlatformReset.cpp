/*
 * Clears state that would outlive a single test, since it sits in singletons and the static log;
 * only the clock step depends on the argument.
 */
#include "support/PlatformReset.h"

#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/device/Device.h"
#include "platform/device/TrackingAuthorization.h"
#include "platform/files/Files.h"

namespace tovinka::testing {

void resetPlatform(std::optional<int64_t> wallMs) {
    platform::Log::setEchoToStderr(false);
    platform::Log::clearHistory();
    // Tests for presence, not value: a wall time of 0 still resets the clock, while nullopt leaves
    // its mode and time untouched.
    if (wallMs) {
        platform::Clock::instance().reset(platform::Clock::Mode::Virtual);
        platform::Clock::instance().setWallMs(*wallMs);
    }
    platform::TimerQueue::instance().clear();
    platform::EventQueue::instance().clear();
    platform::Device::instance().configure("");
    platform::TrackingAuthorization::instance().reset();
    platform::Files::instance().setFreeSpaceOverride(std::nullopt);
}

}  // namespace tovinka::testing
