#pragma once

#include <cstdint>
#include <memory>

#include "lib/PopUp/BasePopUp.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::platform {
class TextField;
}
namespace tovinka::scenes::Common {
class SharePop;
}

namespace tovinka::scenes::Gacha {

// Announces a landmark just won from the golden machine: its picture, its name and the pasture it
// was built in, with a share. Its close button comes only after the entrance has played.
class NewDecorationPop : public lib::PopUp::BasePopUp {
public:
    // Frames from the appearance to the sound, then from the sound to the close button.
    static constexpr uint32_t DECO_GET_SOUND_DELAY_FRAMES = 25;
    static constexpr uint32_t CLOSE_BUTTON_DELAY_FRAMES = 40;

    explicit NewDecorationPop(const common::Services& services);
    ~NewDecorationPop() override;

    // Before every showing: the landmark's picture, name and pasture sentence, the entrance at rest.
    void initialize(uint32_t decoNo);
    void willAppear() override;
    void didAppear() override;
    // The base step, the delays, the own presenter and the share popup.
    void playLoop() override;
    void dispose() override;

    const std::shared_ptr<Common::SharePop>& shareDecorationPop() const { return sharePop; }
    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }

    uint32_t decoNo = 0;

private:
    void tapCloseButton();
    void tapShareButton();

    lib::delay::DelayProvider delays;
    std::shared_ptr<platform::MovieClip> popUpLayer;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<Common::SharePop> sharePop;
    std::shared_ptr<platform::MovieClip> icon;
    platform::TextField* nameText = nullptr;
    platform::TextField* descriptionText = nullptr;
    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<platform::MovieClip> shareButton;
};

}  // namespace tovinka::scenes::Gacha
