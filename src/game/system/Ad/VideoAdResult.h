#pragma once

namespace tovinka::system::Ad {

// How a video advert ended.
struct VideoAdResult {
    static constexpr const char* FINISHED = "finished";
    static constexpr const char* CANCELED = "canceled";
    static constexpr const char* FAILED = "failed";
    static constexpr const char* TIMEOUT = "timeout";
};

}  // namespace tovinka::system::Ad
