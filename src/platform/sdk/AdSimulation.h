#pragma once

#include <deque>
#include <optional>
#include <string>

namespace tovinka::platform {

// How the simulated ad-mediation SDK ends the ads it shows, set from the command line, scripts and
// tests: "finished", "stopped", "failed" or "none" (no ad ready). Outcomes are used in turn.
class AdSimulation {
public:
    // The one setting of the process.
    static AdSimulation& instance();

    // Queues the outcome of a later ad; false for an unknown outcome.
    bool pushOutcome(const std::string& outcome);
    // Takes the next queued outcome; nullopt when none is queued (the SDK then uses its default).
    std::optional<std::string> takeOutcome();
    // The next queued outcome without taking it; nullopt when none is queued.
    std::optional<std::string> nextOutcome() const;
    // Outcomes still queued.
    size_t queued() const { return outcomes_.size(); }
    // Forgets every queued outcome.
    void clear() { outcomes_.clear(); }

private:
    std::deque<std::string> outcomes_;
};

}  // namespace tovinka::platform
