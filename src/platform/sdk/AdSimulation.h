#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace tovinka::platform {

// The script of the simulated ad-mediation SDK, filled from --ad, a play script's `ad` and tests.
// The queue's head decides: a show word ("finished", "stopped", "clicked", "failed", "hang") means
// a video is in stock and says how its next show ends; "none" means no stock (the ready query that
// sees it uses it up); "load-fail" and "load-hang" end the next load so, and a load that ends while a
// show word leads succeeds (else: no fill). An empty queue has no stock.
// Tests can give each video unit a queue of its own, used before the shared one.
class AdSimulation {
public:
    enum class Unit { Interstitial, Rewarded };
    enum class ShowEnd { Finished, Stopped, Clicked, Failed, Hang };
    enum class LoadEnd { Ok, Fail, Hang };

    // The one simulation of the process.
    static AdSimulation& instance();

    // Whether the word is one the queue knows.
    static bool isWord(const std::string& word);
    // The known words, separated by "|", for usage texts.
    static std::string wordList();

    // Queues a word for whichever unit asks first; false (nothing queued) for an unknown word.
    bool pushOutcome(const std::string& word);
    // Queues a word for one unit only.
    bool pushOutcome(const std::string& word, Unit unit);
    // Whether the unit has a video in stock; a "none" at the head is used up.
    bool hasStock(Unit unit);
    // How the unit's next load ends: a load word at the head is used up; a show word loads; else
    // (no fill) it fails.
    LoadEnd takeLoad(Unit unit);
    // Takes the show word at the head; nullopt when the unit has no stock.
    std::optional<ShowEnd> takeShow(Unit unit);
    // Words still queued, in all queues.
    size_t queued() const;
    // Forgets every queued word.
    void clear();
    // Restores the default timings.
    void resetTimings();

    // Program-clock milliseconds from the initialise call to "didInitializeSdk".
    int64_t initDelayMs = 200;
    // Program-clock milliseconds from a load call to its answer.
    int64_t loadDelayMs = 500;
    // Program-clock milliseconds a shown video plays.
    int64_t videoMs = 5000;

private:
    std::deque<std::string>& queueFor(Unit unit);

    std::deque<std::string> shared_;
    std::deque<std::string> interstitial_;
    std::deque<std::string> rewarded_;
};

}  // namespace tovinka::platform
