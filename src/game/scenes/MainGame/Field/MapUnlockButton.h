#pragma once

#include <cstdint>
#include <memory>

#include "common/ClipCommon.h"
#include "data/IFMapUnlockButton.h"

namespace tovinka {
class Pro;
}
namespace tovinka::data::Master {
class PriceMaster;
}
namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::MainGame::Field {

// The price tag of the next level of a pasture or of the next locked workshop, on top of the field, with
// an attention mark while the money held reaches the price. A tap anywhere on it targets the button.
class MapUnlockButton : public common::ClipCommon, public data::IFMapUnlockButton {
public:
    // The player's money and the unlock prices; either may be missing (no price, no mark).
    MapUnlockButton(const Pro* pro, const data::Master::PriceMaster* prices);

    // Stores the facility and level, shows that level's unlock price and refreshes the mark. A level
    // without a price shows none (with a log line) and never shows the mark.
    void initialize(uint32_t facilityNo, uint32_t nextLevel) override;
    // The mark shows exactly while the money is at least the price.
    void refresh() override;
    void setPosition(double x, double y) override;
    uint32_t facilityNo() const override { return facilityNo_; }
    uint32_t nextLevel() const override { return static_cast<uint32_t>(nextLevel_); }
    // Full size: `icon.mc` at scale 1 and the price label shown.
    void changeNormalButton();
    // Far out: `icon.mc` at that scale only, the price label hidden.
    void changeMinimumIcon(double scale = 1);
    bool showAttention() const;
    double price() const { return price_; }
    void dispose() override;

private:
    const Pro* pro;
    const data::Master::PriceMaster* prices;
    uint32_t facilityNo_ = 0;
    int32_t nextLevel_ = 0;
    // NaN while there is no price.
    double price_;
    platform::MovieClip* iconMc = nullptr;
    platform::DisplayObject* attentionIcon = nullptr;
    platform::DisplayObject* priceLog = nullptr;
    platform::TextField* priceText = nullptr;
};

}  // namespace tovinka::scenes::MainGame::Field
