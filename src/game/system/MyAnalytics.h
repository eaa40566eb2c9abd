#pragma once

#include <string>

#include "system/BaseClass.h"

namespace tovinka::system {

// Analytics facade. This build has no analytics service: events are named and logged, nothing is sent.
class MyAnalytics : public BaseClass {
public:
    MyAnalytics();
    // Logs "sendEvent() @ Event: " and the name with every "_" replaced by "-".
    void sendEvent(const std::string& eventName);
    // Logs "sendEventUnique() @ Event: " and the name with every "_" replaced by "-".
    void sendEventUnique(const std::string& eventName);
};

}  // namespace tovinka::system
