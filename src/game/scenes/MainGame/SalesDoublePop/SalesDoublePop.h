#pragma once

#include <cstdint>
#include <memory>

#include "lib/PopUp/BasePopUp.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::scenes::MainGame::SalesDoublePop {

// The farm's sales per day before and after a workshop unlock (each workshop doubles them). Its OK
// button comes up and takes taps OK_BUTTON_DELAY frames after the popup has appeared.
class SalesDoublePop : public lib::PopUp::BasePopUp {
public:
    static constexpr uint32_t OK_BUTTON_DELAY = 30;
    static constexpr int DECIMAL_SIZE = -2;

    explicit SalesDoublePop(const common::Services& services);

    // Fills the two sales texts.
    void initialize(uint32_t facilityNo, int32_t level);
    void willAppear() override;
    void didAppear() override;
    void playLoop() override;
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    void tapOkButton();

    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> body;
    std::shared_ptr<platform::MovieClip> okButton;

private:
    lib::delay::DelayProvider delays;
};

}  // namespace tovinka::scenes::MainGame::SalesDoublePop
