#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/EventQueue.h"
#include "platform/net/HttpClient.h"

namespace tovinka::testing {

// Waits for replies from local servers by what happens, never by how long: a slow machine makes a wait
// longer, never a test fail.

// Runs passes of a test's loop until the condition holds. While a transfer is on the wire a pass first
// waits for the transfer's sockets, so a reply takes a few passes however slow the machine is and the
// virtual time-outs the passes move do not run out before it; `idlePasses` bounds only the passes with
// nothing on the wire. True when the condition held.
inline bool passUntil(const std::function<bool()>& condition, const std::function<void()>& pass, int idlePasses) {
    auto& http = platform::HttpClient::instance();
    for (int idle = 0; idle < idlePasses;) {
        if (condition()) return true;
        if (http.isTransferring()) {
            http.waitForActivity(50);
        } else {
            ++idle;
        }
        pass();
    }
    return condition();
}

// Delivers between-frame work, the virtual clock standing, until the condition holds: waits on the
// transfers' sockets while one is on the wire, else lets the servers' threads run.
inline void drainUntil(const std::function<bool()>& condition) {
    auto& http = platform::HttpClient::instance();
    while (!condition()) {
        if (http.isTransferring()) {
            http.waitForActivity(50);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        platform::EventQueue::instance().drain();
    }
}

// Delivers between-frame work, the virtual clock standing, until every HTTP request has ended.
inline void awaitTransfers() {
    drainUntil([] { return platform::HttpClient::instance().pendingCount() == 0; });
}

}  // namespace tovinka::testing
