#pragma once

namespace tovinka::lib::PopUp {

// The names of the popup transition clips of the art library.
struct PopUpType {
    static constexpr const char* NONE = "NotFade";
    static constexpr const char* FADE_IN_OUT = "FadeInOut";
    static constexpr const char* FADE_IN_OUT_QUICK = "FadeInOutQuick";
    static constexpr const char* FADE_AND_UP_DOWN = "FadeAndUpDown";
    static constexpr const char* FADE_AND_UP_DOWN_QUICK = "FadeAndUpDownQuick";
    static constexpr const char* FADE_AND_LEFT_TO_RIGHT = "FadeAndLeftToRight";
    static constexpr const char* MASK_LEFT_TO_RIGHT = "MaskLeftToRight";
};

}  // namespace tovinka::lib::PopUp
