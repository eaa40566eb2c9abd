#include "platform/sdk/AdSimulation.h"

#include "platform/runner/Script.h"

namespace tovinka::platform {

AdSimulation& AdSimulation::instance() {
    static AdSimulation simulation;
    return simulation;
}

bool AdSimulation::pushOutcome(const std::string& outcome) {
    if (!Script::isAdOutcome(outcome)) return false;
    outcomes_.push_back(outcome);
    return true;
}

std::optional<std::string> AdSimulation::takeOutcome() {
    if (outcomes_.empty()) return std::nullopt;
    std::string outcome = outcomes_.front();
    outcomes_.pop_front();
    return outcome;
}

std::optional<std::string> AdSimulation::nextOutcome() const {
    if (outcomes_.empty()) return std::nullopt;
    return outcomes_.front();
}

}  // namespace tovinka::platform
