/*
 * Plays the ad service from queues of outcome words, so a run can decide in advance how loads and
 * shows end. Each query looks only at the head of one queue, chosen afresh every time, and removes
 * the word only if that query is the one it answers. A successful load therefore leaves its show
 * word in place for the show that follows.
 */
#include "platform/sdk/AdSimulation.h"

#include <array>
#include <utility>

namespace tovinka::platform {
namespace {

// Both the lookup and the usage text read this table, so a new show word needs adding only here.
constexpr std::array<std::pair<const char*, AdSimulation::ShowEnd>, 5> kShowWords{{
    {"finished", AdSimulation::ShowEnd::Finished},
    {"stopped", AdSimulation::ShowEnd::Stopped},
    {"clicked", AdSimulation::ShowEnd::Clicked},
    {"failed", AdSimulation::ShowEnd::Failed},
    {"hang", AdSimulation::ShowEnd::Hang},
}};
constexpr const char* kNone = "none";
constexpr const char* kLoadFail = "load-fail";
constexpr const char* kLoadHang = "load-hang";

std::optional<AdSimulation::ShowEnd> showWord(const std::string& word) {
    for (const auto& [text, end] : kShowWords) {
        if (word == text) return end;
    }
    return std::nullopt;
}

}  // namespace

AdSimulation& AdSimulation::instance() {
    static AdSimulation simulation;
    return simulation;
}

bool AdSimulation::isWord(const std::string& word) {
    return showWord(word) || word == kNone || word == kLoadFail || word == kLoadHang;
}

std::string AdSimulation::wordList() {
    std::string list;
    for (const auto& [text, end] : kShowWords) list += std::string(text) + "|";
    return list + kNone + "|" + kLoadFail + "|" + kLoadHang;
}

// Returns the queue itself, so callers remove the word from where they read it. If a unit's own
// queue holds just "load-fail" and the shared one "finished", the load fails and the next query
// already sees "finished".
std::deque<std::string>& AdSimulation::queueFor(Unit unit) {
    auto& own = unit == Unit::Interstitial ? interstitial_ : rewarded_;
    return own.empty() ? shared_ : own;
}

bool AdSimulation::pushOutcome(const std::string& word) {
    if (!isWord(word)) return false;
    shared_.push_back(word);
    return true;
}

bool AdSimulation::pushOutcome(const std::string& word, Unit unit) {
    if (!isWord(word)) return false;
    (unit == Unit::Interstitial ? interstitial_ : rewarded_).push_back(word);
    return true;
}

bool AdSimulation::hasStock(Unit unit) {
    auto& queue = queueFor(unit);
    if (queue.empty()) return false;
    // With "none" and then "finished" queued, the first query says no and the second yes. A load
    // word also means no stock, but stays for takeLoad().
    if (queue.front() == kNone) {
        queue.pop_front();
        return false;
    }
    return showWord(queue.front()).has_value();
}

AdSimulation::LoadEnd AdSimulation::takeLoad(Unit unit) {
    auto& queue = queueFor(unit);
    if (queue.empty()) return LoadEnd::Fail;
    if (queue.front() == kLoadFail || queue.front() == kLoadHang) {
        // The result is worked out before the pop, which destroys the word it is read from.
        const LoadEnd end = queue.front() == kLoadFail ? LoadEnd::Fail : LoadEnd::Hang;
        queue.pop_front();
        return end;
    }
    // The head is only looked at: a show word stays for takeShow(), and a "none" stays for
    // hasStock().
    return showWord(queue.front()) ? LoadEnd::Ok : LoadEnd::Fail;
}

std::optional<AdSimulation::ShowEnd> AdSimulation::takeShow(Unit unit) {
    auto& queue = queueFor(unit);
    if (queue.empty()) return std::nullopt;
    auto end = showWord(queue.front());
    // Any other word stays queued for the query it is meant for.
    if (end) queue.pop_front();
    return end;
}

size_t AdSimulation::queued() const {
    return shared_.size() + interstitial_.size() + rewarded_.size();
}

void AdSimulation::clear() {
    shared_.clear();
    interstitial_.clear();
    rewarded_.clear();
}

// Repeats the initial values of the header's fields, so the two have to be changed together.
// Queued words are kept.
void AdSimulation::resetTimings() {
    initDelayMs = 200;
    loadDelayMs = 500;
    videoMs = 5000;
}


}  // namespace tovinka::platform
