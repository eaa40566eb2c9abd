#pragma once

#include <string>

namespace tovinka::interfaces {

// An object that receives named event triggers. Dispose bags only drop such an object.
class IFMyEventReceiver {
public:
    virtual ~IFMyEventReceiver() = default;
    virtual void pushEventTrigger(const std::string& name, bool flag = false) = 0;
};

}  // namespace tovinka::interfaces
