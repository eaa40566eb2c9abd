#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lib/PopUp/BasePopUp.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::scenes::MainGame::SalesDoublePop {
class SalesDoublePop;
}

namespace tovinka::scenes::MainGame::UnlockedPop {

// The result of an unlock: a workshop's description, product and sales per day, or a pasture's new
// capacity. Its OK button takes taps OK_BUTTON_DELAY frames after the popup has appeared; from the
// glove workshop on it first shows the sales popup through its own presenter, and both leave together.
// Made once per unlock.
class UnlockedPop : public lib::PopUp::BasePopUp {
public:
    static constexpr uint32_t OK_BUTTON_DELAY = 30;
    static constexpr double DESCRIPTION_CENTRE_X = 321.65;
    static constexpr int SALES_DECIMAL_SIZE = -2;

    explicit UnlockedPop(const common::Services& services);

    // Fills the popup for the facility and the level it has reached.
    void initialize(uint32_t facilityNo, int32_t level);
    void willAppear() override;
    void didAppear() override;
    // The base step, the delays, the own presenter and the sales popup.
    void playLoop() override;
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    void tapOkButton();
    // The workshop's line of the result, empty for any other number.
    static std::string description(uint32_t factoryNo);

    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }
    const std::shared_ptr<SalesDoublePop::SalesDoublePop>& salesPop() const { return salesDoublePop; }

    uint32_t facilityNo = 0;
    int32_t newLevel = 0;

    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> okButton;

private:
    lib::delay::DelayProvider delays;
    // The own presenter's layer: transition clips are laid out for the stage, and this popup's origin
    // is the stage's centre.
    std::shared_ptr<platform::MovieClip> popUpLayer;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<SalesDoublePop::SalesDoublePop> salesDoublePop;
};

}  // namespace tovinka::scenes::MainGame::UnlockedPop
