#pragma once

#include <optional>
#include <string>

#include "system/BaseClass.h"

namespace tovinka::system {

// What the attribution and analytics services share: the advertising id, whether their SDK has been
// set up, and the on/off check against the developer's server. The check is never sent in this game:
// starting it passes it at once and runs the set-up.
class AnalyticsBase : public BaseClass {
public:
    explicit AnalyticsBase(std::string name, bool enableDebugLog = true);

    // Whether the SDK has been initialised; events are passed on only after it.
    bool completedSetup() const { return isCompletedSetup; }
    // The advertising id handed over, or none yet.
    const std::optional<std::string>& advertisingId() const { return idfa; }
    // Marks the service active; logs why nothing more is due on a device without the SDK or after the
    // set-up.
    void onActivate() override;

protected:
    // Starts the on/off check: no request is sent, the check passes and the set-up runs.
    void analyticsInit();
    // The service's set-up once the check has passed.
    virtual void setUp() = 0;

    bool isCompletedSetup = false;
    std::optional<std::string> idfa;
};

}  // namespace tovinka::system
