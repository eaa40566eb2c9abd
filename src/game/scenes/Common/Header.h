#pragma once

#include <cstdint>
#include <memory>

#include "common/ClipCommon.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::Common {

// The farm's top bar: the money held, the field's sheep against the capacity (red when full), the
// name of the pasture in view and the three buttons whose taps the owner handles, with the
// achievement button's mark.
class Header : public common::ClipCommon {
public:
    static constexpr const char* SYMBOL = "Header";
    static constexpr const char* WHOLE_FARM = "all";
    static constexpr uint32_t FULL_COLOR = 0xE02020;
    static constexpr uint32_t COUNT_COLOR = 0x402810;

    Header();

    // The sheep count against the capacity and the money, rewritten only when they changed.
    void playLoop();
    // Pasture 1 to 5 by its code; the whole farm for -1, 0 or a locked pasture. Nothing when unchanged.
    void updateAreaName(int32_t areaNo);
    // The achievement mark shows while a reward can be received.
    void refreshAchievementButtonAttention();

    // The pasture whose name shows, -1 for the whole farm.
    int32_t shownAreaNo() const { return areaNo_; }

    std::shared_ptr<platform::MovieClip> recommendButton;
    std::shared_ptr<platform::MovieClip> achievementButton;
    std::shared_ptr<platform::MovieClip> menuButton;
    std::shared_ptr<platform::MovieClip> areaName;
    std::shared_ptr<platform::TextField> sheepCountText;
    std::shared_ptr<platform::TextField> moneyText;

private:
    std::shared_ptr<platform::MovieClip> achievementAttention;
    int32_t areaNo_ = -2;
    int64_t shownCount = -1;
    int64_t shownCapacity = -1;
    double shownMoney = -1;
};

}  // namespace tovinka::scenes::Common
