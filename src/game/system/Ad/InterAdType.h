#pragma once

namespace tovinka::system::Ad {

// The kinds of interstitial, passed to the start and end hooks.
struct InterAdType {
    static constexpr const char* HOUCHI = "Houchi";
    static constexpr const char* CHUDAN = "Chudan";
    static constexpr const char* SCENE_CHANGE = "SceneChange";
    static constexpr const char* ANY = "Any";
};

}  // namespace tovinka::system::Ad
