#pragma once

#include "common/ClipCommon.h"

namespace tovinka::scenes::MainGame {

// An edge arrow pointing to an unlock button off screen: one frame per edge ("out_left", "out_right",
// "out_up", "out_down"). The farm screen chooses, places and shows it.
class AttentionIcon : public common::ClipCommon {
public:
    static constexpr const char* SYMBOL = "AttentionIcon";

    AttentionIcon();

    // Goes to the frame unless it stands there.
    void showFrame(const std::string& frame);
};

}  // namespace tovinka::scenes::MainGame
