#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/ClipCommon.h"

namespace tovinka::data::Master {
class SheepMaster;
}
namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::CaptureAreaSelect {

// One capture area on a page: its land picture, number and name, recommended level and featured sheep,
// or, while locked, a darkened picture with the lock, the price and a mark when the money covers it.
class AreaIcon : public common::ClipCommon {
public:
    static constexpr const char* SYMBOL = "AreaIcon";
    static constexpr double LOCKED_LIGHTNESS = -0.5;

    // Binds the parts; made by the art library wherever a page places the symbol.
    AreaIcon();

    // The featured sheep's pictures come from the sheep table; money is the player's money now.
    void initialize(uint32_t areaNo, uint32_t baseType, const std::string& name, uint32_t level,
                    uint32_t sheepNo1, uint32_t sheepNo2, bool isLocked, double price, bool isCompleted,
                    double money, const data::Master::SheepMaster& sheep);
    // The locked look; the attention mark follows the money given, at this moment only.
    void lock(double money);
    void unlock();

    bool isLocked = false;
    double price = 0;

    std::shared_ptr<platform::MovieClip> landIcon;
    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> levelPlate;
    std::shared_ptr<platform::MovieClip> level;
    std::shared_ptr<platform::MovieClip> completeIcon;
    std::shared_ptr<platform::MovieClip> sheepIcon1;
    std::shared_ptr<platform::MovieClip> sheepIcon2;
    std::shared_ptr<platform::MovieClip> namePlate;
    std::shared_ptr<platform::MovieClip> pricePlate;
    std::shared_ptr<platform::MovieClip> lockIcon;
    std::shared_ptr<platform::MovieClip> attentionIcon;
    std::shared_ptr<platform::DisplayObject> showListTapArea;
    platform::TextField* noText = nullptr;
    platform::TextField* nameText = nullptr;
    platform::TextField* priceText = nullptr;
};

}  // namespace tovinka::scenes::CaptureAreaSelect
