#pragma once

#include <cstdint>

#include "lib/PopUp/BasePopUp.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::scenes::MainGame::UnlockWorkingPop {

// The construction animation between the confirmation and the result: it plays its own timeline and
// closes itself CLOSE_DELAY of its owner's frames after it has appeared. No buttons, no taps.
// Kept for reuse: every showing starts with initialize.
class UnlockWorkingPop : public lib::PopUp::BasePopUp {
public:
    static constexpr uint32_t CLOSE_DELAY = 80;

    explicit UnlockWorkingPop(const common::Services& services);

    // Rests on "init" and picks the images of the facility and the level it is to reach.
    void initialize(uint32_t facilityNo, uint32_t level);
    void didAppear() override;
    // The base step and the delays: the close counts these calls.
    void playLoop() override;
    void dispose() override;

    uint32_t facilityNo = 0;
    uint32_t newLevel = 0;

private:
    lib::delay::DelayProvider delays;
};

}  // namespace tovinka::scenes::MainGame::UnlockWorkingPop
