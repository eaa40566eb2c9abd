#pragma once

#include <memory>
#include <string>

#include "common/ClipCommon.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka {
class Pro;
}
namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::CaptureGame {

// The footer's icon of the selected capture tool: its stock, the net-charge timer, the charge button
// and the labels for an empty or unusable tool. The capture scene switches tools and refreshes it
// every frame.
class FooterItem : public common::ClipCommon {
public:
    static constexpr const char* AMI = "ami";
    static constexpr const char* TOAMI = "toami";
    static constexpr const char* AMI_INFINITY = "ami_infinity";

    explicit FooterItem(Pro& pro);

    // Whether a tool may be picked up: false while unusable or while no resting usable face shows.
    bool canUse() const;
    void changeToAmi();
    void changeToToami();
    void changeToAmiInfinity();
    // The per-frame update; with guardChange the hand net's empty icon stays until the charge run.
    void refresh(bool guardChange = false);
    void hideTimer();
    void showChargeButton();
    void hideChargeButton(bool now = true);
    void amiIconChargeAnimation();
    void changeToCanNotUse();
    void playLoop() { delays.playLoop(); }
    void dispose() override;

    std::string selectedItemName = AMI;
    bool canNotUse = false;

    std::shared_ptr<platform::MovieClip> chargeButton;
    std::shared_ptr<platform::MovieClip> stockIcon;
    std::shared_ptr<platform::MovieClip> chargeTimer;
    std::shared_ptr<platform::MovieClip> notStockLabel;
    std::shared_ptr<platform::MovieClip> canNotUseLabel;

    // The inner text of a part (tests read it).
    platform::TextField* textOf(const std::shared_ptr<platform::MovieClip>& part) const;

private:
    void showChargeButtonFace(const char* face);
    void applyCanNotUse();

    Pro& pro;
    lib::delay::DelayProvider delays;
};

}  // namespace tovinka::scenes::CaptureGame
