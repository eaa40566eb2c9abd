#pragma once

#include <memory>
#include <string>

#include "lib/PopUp/BasePopUp.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::scenes::Common {
class SharePop;
}

namespace tovinka::scenes::MainGame::SheepCompletePop {

// What the two endings share: fireworks after appearing, the share button at 65 frames and the OK
// button at 80 frames (live only from then on); the share popup shows over it through its own
// presenter.
class SheepCompletePop : public lib::PopUp::BasePopUp {
public:
    static constexpr uint32_t SHARE_BUTTON_FRAMES = 65;
    static constexpr uint32_t OK_BUTTON_FRAMES = 80;

    // The ending's art and its share popup, prepared by the subclass.
    SheepCompletePop(const common::Services& services, const std::string& symbol);

    void didAppear() override;
    // The base step, the delays, the own presenter and the share popup.
    void playLoop() override;
    void dispose() override;

    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }
    const std::shared_ptr<Common::SharePop>& share() const { return sharePop; }

    std::shared_ptr<platform::MovieClip> shareButton;
    std::shared_ptr<platform::MovieClip> okButton;

protected:
    std::shared_ptr<Common::SharePop> sharePop;

private:

    lib::delay::DelayProvider delays;
    // The own presenter's layer: transition clips are laid out for the stage, and this popup's
    // origin is the stage's centre.
    std::shared_ptr<platform::MovieClip> popUpLayer;
    lib::PopUp::PopUpProvider popUpProvider;
};

}  // namespace tovinka::scenes::MainGame::SheepCompletePop
