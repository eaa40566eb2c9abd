#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>

namespace tovinka::transfer {

// The few slots a large body needs, so that large transfers at once stay few; a client address holds
// at most one.
class UploadSlots {
public:
    explicit UploadSlots(size_t count) : free_(count) {}

    enum class Outcome { Taken, ClientHoldsOne, NoneFree };
    // Takes a slot for the client, waiting until `deadline` for one to come free.
    Outcome take(const std::string& client, std::chrono::steady_clock::time_point deadline);
    void give(const std::string& client);

    // A taken slot, given back when it goes.
    class Held {
    public:
        Held(UploadSlots& slots, std::string client) : slots_(&slots), client_(std::move(client)) {}
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held() { slots_->give(client_); }

    private:
        UploadSlots* slots_;
        std::string client_;
    };

private:
    std::mutex mutex_;
    std::condition_variable given_;
    size_t free_;
    std::set<std::string> holders_;
};

}  // namespace tovinka::transfer
