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

namespace tovinka::scenes::CaptureGame {

// Presents a sheep kind obtained for the first time: rank, picture, name, description and sales, with a
// share button and a close button that come up in a timed chain.
class NewSheepPop : public lib::PopUp::BasePopUp {
public:
    static constexpr uint32_t NEW_POP_FRAMES = 5;
    static constexpr uint32_t MC_SHOW_FRAMES = 19;
    static constexpr uint32_t SHEEP_LAND_FRAMES = 32;
    static constexpr uint32_t SHARE_FRAMES = 44;
    static constexpr uint32_t CLOSE_FRAMES = 62;

    explicit NewSheepPop(const common::Services& services);

    // Fills the panel for the kind; a kind without a master row blanks the texts with a log line.
    void initialize(uint32_t no);
    void willAppear() override;
    void didAppear() override;
    void playLoop() override;
    void tapShareButton();
    void tapCloseButton();
    void dispose() override;

    uint32_t sheepNo() const { return no; }
    const std::shared_ptr<Common::SharePop>& sharePopUp() const { return sharePop; }
    const lib::PopUp::PopUpProvider& popups() const { return popUpProvider; }

    std::shared_ptr<platform::MovieClip> mc;
    std::shared_ptr<platform::MovieClip> rankIcon;
    std::shared_ptr<platform::MovieClip> sheepIcon;
    std::shared_ptr<platform::MovieClip> price;
    std::shared_ptr<platform::MovieClip> shareButton;
    std::shared_ptr<platform::MovieClip> closeButton;
    platform::TextField* text(const platform::DisplayObjectContainer* holder, const char* name) const;

private:

    lib::delay::DelayProvider delays;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<Common::SharePop> sharePop;
    uint32_t no = 0;
    double priceX = 0;
};

}  // namespace tovinka::scenes::CaptureGame
