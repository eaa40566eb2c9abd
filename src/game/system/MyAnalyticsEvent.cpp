/*
 * Reads an event's text form back, taking the first "*" anywhere as the mark: "a*b*" gives unique
 * "ab*".
 */
#include "system/MyAnalyticsEvent.h"

namespace tovinka::system {

MyAnalyticsEvent MyAnalyticsEvent::createFrom(const std::string& text) {
    const size_t star = text.find('*');
    if (star == std::string::npos) return MyAnalyticsEvent(text, false);
    std::string name = text;
    name.erase(star, 1);
    return MyAnalyticsEvent(name, true);
}

}  // namespace tovinka::system
