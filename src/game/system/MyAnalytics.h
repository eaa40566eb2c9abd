#pragma once

#include <string>

#include "system/BaseClass.h"

namespace tovinka::system {

// The one sink of analytics events: each name has every "_" turned into "-" and is logged as one line.
// Nothing is sent, queued or stored (MyAnalyticsEvent is the record a sending queue would keep);
// unique events are logged like plain ones.
class MyAnalytics : public BaseClass {
public:
    explicit MyAnalytics(bool enableDebugLog = false);
    // Logs "sendEvent() @ Event: " and the normalised name.
    void sendEvent(const std::string& eventName);
    // Logs "sendEventUnique() @ Event: " and the normalised name.
    void sendEventUnique(const std::string& eventName);
    // The name with every "_" replaced by "-".
    static std::string normalize(std::string eventName);
    // Whether a name is made only of ASCII letters, digits and "-".
    static bool isValidName(const std::string& eventName);
};

}  // namespace tovinka::system
