#include "ConnectionThreads.h"

#include <system_error>
#include <thread>

namespace tovinka::transfer {

void ConnectionThreads::enqueue(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++running_;
    }
    const auto serve = [this, fn = std::move(fn)] {
        fn();
        std::lock_guard<std::mutex> lock(mutex_);
        --running_;
        ended_.notify_all();
    };
    try {
        std::thread(serve).detach();
    } catch (const std::system_error&) {
        // No thread to be had: this connection is served on the accepting thread, still within its
        // deadlines.
        serve();
    }
}

void ConnectionThreads::shutdown() {
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait(lock, [this] { return running_ == 0; });
}

}  // namespace tovinka::transfer
