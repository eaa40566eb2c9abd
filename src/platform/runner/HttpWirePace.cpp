/*
 * Forwards transfer questions to the shared HttpClient and reads time from a clock that does not
 * jump when the system time is changed.
 */
#include "platform/runner/HttpWirePace.h"

#include <chrono>

#include "platform/net/HttpClient.h"

namespace tovinka::platform {

bool HttpWirePace::transferring() {
    return HttpClient::instance().isTransferring();
}

int64_t HttpWirePace::wallMs() {
    // The clock's starting point is arbitrary, so only differences between two readings mean
    // anything.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void HttpWirePace::waitForActivity(int64_t ms) {
    HttpClient::instance().waitForActivity(ms);
}

}  // namespace tovinka::platform
