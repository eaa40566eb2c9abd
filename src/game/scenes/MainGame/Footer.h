#pragma once

#include <memory>

#include "common/ClipCommon.h"
#include "scenes/IFEverySecCallback.h"
#include "scenes/IFGachaTicketChangedCallback.h"
#include "scenes/IFNormalGachaStateChangedCallback.h"

namespace tovinka {
class Pro;
}
namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::MainGame {

// The farm's bottom bar: the capsule button with its refill meter and marks, the capture and mix-room
// buttons, and the count of sheep waiting in the mix room and the cage. It keeps itself current.
class Footer : public common::ClipCommon,
               public IFEverySecCallback,
               public IFNormalGachaStateChangedCallback,
               public IFGachaTicketChangedCallback {
public:
    static constexpr const char* SYMBOL = "scenes.MainGame.Footer";
    // The meter bar's width when the refill has run its full time.
    static constexpr double GAUGE_WIDTH = 58;

    // Registers its three observers (the every-second one with the player state's game manager),
    // then refreshes the meter and the marks.
    explicit Footer(Pro& pro);
    ~Footer() override;

    void everySecCallback() override { refreshMeter(); }
    void normalGachaStateChangedCallback(bool) override { refresh(); }
    void gachaTicketChangedCallback() override { refresh(); }
    // The capsule marks: golden with a ticket after the capsule tutorial, normal with a stock, else the meter.
    void refresh();
    void refreshMeter();
    // The sheep in the mix ball, the mix machine and the cage; the icon shows only above 0.
    void refreshCage();
    void setCaptureButtonAttentionIcon(bool visible);
    void pushedCaptureButton();
    void pushedMixRoomButton();
    // Unregisters the observers, then the clip base's dispose.
    void dispose() override;

    std::shared_ptr<platform::MovieClip> gachaButton;
    std::shared_ptr<platform::MovieClip> captureButton;
    std::shared_ptr<platform::MovieClip> mixRoomButton;
    std::shared_ptr<platform::MovieClip> cageCountIcon;
    std::shared_ptr<platform::MovieClip> normalGachaMeter;
    std::shared_ptr<platform::MovieClip> goldGachaIcon;
    std::shared_ptr<platform::MovieClip> normalGachaIcon;
    std::shared_ptr<platform::MovieClip> gauge;
    std::shared_ptr<platform::TextField> timeText;
    std::shared_ptr<platform::TextField> countText;
    std::shared_ptr<platform::MovieClip> captureAttentionIcon;

private:
    void unregister();

    Pro& pro;
    bool registered = false;
};

}  // namespace tovinka::scenes::MainGame
