#pragma once

#include <string>

namespace tovinka::system {

// One analytics event as a sending queue would keep it: its name and whether it is sent once only.
class MyAnalyticsEvent {
public:
    MyAnalyticsEvent(std::string eventName, bool isUnique) : eventName(std::move(eventName)), isUnique(isUnique) {}

    // The text form "*" + name for a unique event, else the name.
    std::string toString() const { return (isUnique ? "*" : "") + eventName; }
    // The text form read back: a text holding "*" is unique, named without its first "*".
    static MyAnalyticsEvent createFrom(const std::string& text);
    // The name, marked when unique.
    std::string toLogString() const { return eventName + (isUnique ? " (unique)" : ""); }

    std::string eventName;
    bool isUnique = false;
};

}  // namespace tovinka::system
