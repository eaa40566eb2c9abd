#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace tovinka::transfer {

// Serves each accepted connection on a thread of its own, so that slow clients never queue the
// others behind a fixed set of workers (their number is bounded by OpenConnections instead).
class ConnectionThreads : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override;
    // Waits until every connection's thread has ended.
    void shutdown() override;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    size_t running_ = 0;
};

}  // namespace tovinka::transfer
