#pragma once

#include "platform/runner/WirePace.h"

namespace tovinka::platform {

// The process's HTTP transfers on the host's steady clock.
class HttpWirePace : public WirePace {
public:
    bool transferring() override;
    int64_t wallMs() override;
    void waitForActivity(int64_t ms) override;
};

}  // namespace tovinka::platform
