#pragma once

#include <cstdint>
#include <memory>

#include "lib/PopUp/BasePopUp.h"
#include "lib/delay/DelayProvider.h"
#include "scenes/IFMoneyAndStoneChangedCallback.h"

namespace tovinka::scenes::MainGame::UnlockConfirmPop {

// Asks whether to unlock a pasture or workshop, or to extend a pasture: the facility, its price, the
// money held (checked again on every change while it shows) and, for a pasture, the capacity before
// and after. Changes nothing; the owner reads isTapUnlockButton when it has disappeared. Kept for
// reuse: every showing starts with initialize.
class UnlockConfirmPop : public lib::PopUp::BasePopUp, public IFMoneyAndStoneChangedCallback {
public:
    static constexpr uint32_t MONEY_BOARD_DELAY = 5;
    static constexpr int PRICE_DECIMAL_SIZE = -2;
    static constexpr int MONEY_DECIMAL_SIZE = -3;

    explicit UnlockConfirmPop(const common::Services& services);

    // Fills the popup for the facility and the level it is to reach; clears a former confirmation.
    void initialize(uint32_t facilityNo, int32_t level);
    // The live money check.
    void moneyAndStoneChangedCallback() override;
    void willAppear() override;
    void willDisappear() override;
    // The base step and the delays.
    void playLoop() override;
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    void tapCancelButton();
    // Refused without a sound while the money does not cover the price.
    void tapUnlockButton();

    uint32_t facilityNo = 0;
    int32_t newLevel = 0;
    double price = 0;
    bool isUnlock = false;
    bool canUnlock = false;
    bool isTapUnlockButton = false;

    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> cancelButton;
    std::shared_ptr<platform::MovieClip> unlockButton;
    std::shared_ptr<platform::MovieClip> moneyBoard;
    std::shared_ptr<platform::MovieClip> mainImage;
    std::shared_ptr<platform::MovieClip> infoPanel;

private:
    void observe(bool on);

    lib::delay::DelayProvider delays;
    bool observing = false;
};

}  // namespace tovinka::scenes::MainGame::UnlockConfirmPop
