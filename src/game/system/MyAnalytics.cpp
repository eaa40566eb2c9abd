/*
 * Logs event names with underscores turned into hyphens, so "stage_clear" is written as
 * "stage-clear"; the name check stands apart and neither logging method calls it.
 */
#include "system/MyAnalytics.h"

#include <algorithm>
#include <regex>

namespace tovinka::system {

MyAnalytics::MyAnalytics(bool enableDebugLog) : BaseClass("MyAnalytics") {}

std::string MyAnalytics::normalize(std::string eventName) {
    std::replace(eventName.begin(), eventName.end(), '_', '-');
    return eventName;
}

bool MyAnalytics::isValidName(const std::string& eventName) {
    // An empty name fails, and "a_b" fails until it is normalised.
    static const std::regex pattern("^[a-zA-Z0-9-]+$");
    return std::regex_match(eventName, pattern);
}

void MyAnalytics::sendEvent(const std::string& eventName) {
    logInfo(name, "sendEvent() @ Event: " + normalize(eventName));
}

void MyAnalytics::sendEventUnique(const std::string& eventName) {
    logInfo(name, "sendEventUnique() @ Event: " + normalize(eventName));
}

}  // namespace tovinka::system
