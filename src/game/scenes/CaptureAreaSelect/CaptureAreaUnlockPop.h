#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::CaptureAreaSelect {

// Offers to unlock a capture area for its price. OK works only when the money covered the price when the
// popup was filled; it pays first and unlocks only what was paid for. Made once and reused for the visit.
class CaptureAreaUnlockPop : public lib::PopUp::BasePopUp {
public:
    static constexpr const char* SYMBOL = "CaptureAreaUnlockPop";
    static constexpr uint32_t SKY_ISLAND_AREA_NO = 21;

    explicit CaptureAreaUnlockPop(const common::Services& services);

    void initialize(uint32_t areaNo, uint32_t baseType, const std::string& name, uint32_t sheepNo1,
                    uint32_t sheepNo2, double price);
    void tapOkButton();
    void tapCloseButton();
    void dispose() override;

    uint32_t areaNo = 0;
    double price = 0;
    // The result the scene reads when the popup leaves.
    bool isUnlocked = false;
    bool isOkEnabled = false;

    std::shared_ptr<platform::MovieClip> landIcon;
    std::shared_ptr<platform::MovieClip> okButton;
    std::shared_ptr<platform::MovieClip> closeButton;
    platform::TextField* areaNoText = nullptr;
    platform::TextField* areaNameText = nullptr;
    platform::TextField* priceText = nullptr;

private:
    void setOkEnabled(bool enabled);
};

}  // namespace tovinka::scenes::CaptureAreaSelect
