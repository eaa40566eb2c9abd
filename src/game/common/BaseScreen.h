#pragma once

#include <memory>
#include <string>

#include "common/ClipCommon.h"
#include "common/Services.h"

namespace tovinka::system {
class AdManager;
}

namespace tovinka::common {

// The base of every full-screen object (scenes and popups): the root reference and the slot of a
// medium-rectangle advert that is shown or hidden on the next frame step.
class BaseScreen : public common::ClipCommon {
public:
    // Works with the services handed down; they outlive the screen. The screen itself takes no taps
    // (its children do).
    explicit BaseScreen(const Services& services);

    // The text form used in log lines: the class name.
    std::string logName() const;

protected:
    // Logs that the bottom banner is not shown from here.
    void showFooterAd();
    void hideFooterAd();
    // The frame that marks where the medium-rectangle advert goes.
    void setRectan600(std::shared_ptr<platform::DisplayObject> obj);
    // A show is pending for the next step; a pending hide is dropped.
    void startRectan();
    // A hide is pending for the next step; a pending show is dropped.
    void stopRectan();
    void startRectanNow();
    void stopRectanNow();
    // Carries out the pending show, then the pending hide.
    void rectanPlayLoop();
    // Plays a sound of the catalogue (nothing without a sound player).
    void playSE(const std::string& name) const;

    // The handed-down services; null once a scene is deleted.
    const Services* services = nullptr;
    std::shared_ptr<platform::DisplayObject> rectan600Frame;
    bool shouldShowRectan600 = false;
    bool shouldHideRectan600 = false;

private:
    // The advert service of the handed-down services; null once a scene is deleted.
    system::AdManager* screenAds() const;
};

}  // namespace tovinka::common
