#include "system/MyAnalytics.h"

#include <algorithm>

namespace tovinka::system {

namespace {

std::string dashed(std::string name) {
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

}  // namespace

MyAnalytics::MyAnalytics() : BaseClass("MyAnalytics") {}

void MyAnalytics::sendEvent(const std::string& eventName) {
    logInfo(name, "sendEvent() @ Event: " + dashed(eventName));
}

void MyAnalytics::sendEventUnique(const std::string& eventName) {
    logInfo(name, "sendEventUnique() @ Event: " + dashed(eventName));
}

}  // namespace tovinka::system
