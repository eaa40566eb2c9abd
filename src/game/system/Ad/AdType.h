#pragma once

namespace tovinka::system::Ad {

// The kinds of ad; the two video kinds name the video the adapter plays.
struct AdType {
    static constexpr const char* FOOTER = "footer";
    static constexpr const char* RECTANGLE = "mrec";
    static constexpr const char* INTER_AD = "inter_ad";
    static constexpr const char* INTERSTITIAL_VIDEO = "interstitial_video";
    static constexpr const char* REWORDED_VIDEO = "rewarded_video";
};

}  // namespace tovinka::system::Ad
