/*
 * Hands out a limited number of slots, at most one per client, with one mutex guarding both the
 * free count and the set of holders.
 */
#include "UploadSlots.h"

namespace tovinka::transfer {

UploadSlots::Outcome UploadSlots::take(const std::string& client,
                                       std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (holders_.count(client)) return Outcome::ClientHoldsOne;
    if (!given_.wait_until(lock, deadline, [&] { return free_ > 0 && !holders_.count(client); })) {
        return holders_.count(client) ? Outcome::ClientHoldsOne : Outcome::NoneFree;
    }
    --free_;
    holders_.insert(client);
    return Outcome::Taken;
}

void UploadSlots::give(const std::string& client) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        holders_.erase(client);
        ++free_;
    }
    // Waiters differ by client, so waking just one might pick a client that already holds a slot
    // and leave another waiting.
    given_.notify_all();
}

}  // namespace tovinka::transfer
