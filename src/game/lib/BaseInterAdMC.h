#pragma once

#include <memory>
#include <string>

#include "common/ClipCommon.h"
#include "platform/display/EventDispatcher.h"

namespace tovinka::system {
class AdManager;
class IFAdHost;
}  // namespace tovinka::system

namespace tovinka::lib {

// The static interstitial: a full-screen overlay around the medium-rectangle ad with a close button.
// It raises itself after a minute without input ("Houchi"); the shell, the scene controller and the
// facade show it for their own triggers. It sits under everything while hidden and over everything,
// the curtain included, while it shows; the ad facade answers every question about ads.
class BaseInterAdMC : public common::ClipCommon {
public:
    // Lives on the host's root display and answers to the ad facade; both outlive it.
    BaseInterAdMC(system::IFAdHost& host, system::AdManager& ads);
    ~BaseInterAdMC() override;

    // Keeps the ad area and the close button, sets the idle limit and joins the root at the bottom.
    void setup(std::shared_ptr<platform::DisplayObject> adDummy, std::shared_ptr<platform::MovieClip> closeButton,
               int defaultHouchiSec = 60);
    bool isShown() const { return _isShown; }
    void show(const std::string& interAdType);
    void close();
    bool isEnabledHouchi() const { return _isEnabledHouchi; }
    // Switches the idle trigger; a sec other than -1 sets a new limit.
    void setHouchi(bool on, int sec = -1);
    bool isEnabledChudanFukki() const { return _isEnabledChudanFukki; }
    void setChudanFukki(bool on) { _isEnabledChudanFukki = on; }
    bool isReadyAd() const;
    void resetHouchiTime() { houchiFrameCount = 0; }
    void keepTop();

    int houchiCount() const { return houchiFrameCount; }
    int houchiLimit() const { return houchiFrameLimit; }

protected:
    // Called while showing, before anything else changes on screen.
    virtual void changeDispType(const std::string& interAdType);
    virtual void onCloseButton();

private:
    void registerIdleHandlers();
    void removeIdleHandlers();
    void houchiCheck();

    system::IFAdHost& host;
    system::AdManager& ads;
    // Gone once the root display is being destroyed: its listeners then go with it.
    std::weak_ptr<platform::EventDispatcher> rootAlive;
    std::shared_ptr<platform::DisplayObject> adDummy;
    std::shared_ptr<platform::MovieClip> closeButton;
    bool _isShown = false;
    bool _isEnabledHouchi = false;
    bool _isEnabledChudanFukki = false;
    int houchiFrameCount = 0;
    int houchiFrameLimit = 0;
    platform::ListenerId tapListener = 0;
    platform::ListenerId moveListener = 0;
    platform::ListenerId frameListener = 0;
};

}  // namespace tovinka::lib
