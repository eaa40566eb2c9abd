#include "lib/BaseInterAdMC.h"

#include "Main.h"
#include "lib/SoundMaster.h"
#include "platform/display/Event.h"
#include "platform/display/MouseEvent.h"
#include "system/AdManager.h"
#include "system/BaseClass.h"

namespace tovinka::lib {

namespace {
constexpr const char* kTag = "BaseInterAdMC";
}

BaseInterAdMC::BaseInterAdMC(Main* root) : main(root) {
    setVisible(false);
    gotoAndStop(1);
}

BaseInterAdMC::~BaseInterAdMC() {
    // The root may already be gone at shutdown; its listeners went with it.
    if (main && Main::getInstance() == main) removeIdleHandlers();
}

void BaseInterAdMC::setup(std::shared_ptr<platform::DisplayObject> dummy,
                          std::shared_ptr<platform::MovieClip> button, int defaultHouchiSec) {
    main = Main::getInstance();
    // The overlay stands for a full-screen advert: nothing of the game behind it takes a tap.
    if (auto back = getChildByName("back")) back->setModalCover(true);
    adDummy = std::move(dummy);
    closeButton = std::move(button);
    houchiFrameLimit = defaultHouchiSec * (main ? main->fps : 20);
    if (closeButton) {
        closeButton->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onCloseButton(); });
    }
    if (main) main->addChildAt(shared_from_this(), 0);
}

bool BaseInterAdMC::isReadyAd() const {
    return main && main->adManager && main->adManager->isReadyInterAdRectan();
}

void BaseInterAdMC::show(const std::string& interAdType) {
    system::AdManager* ads = main ? main->adManager.get() : nullptr;
    if (_isShown) {
        if (main && main->soundMaster) main->soundMaster->sm.mute(true);
        return;
    }
    _isShown = true;
    system::BaseClass::logInfo(kTag, "show() @ " + interAdType);
    if (ads) ads->callInterAdStartCallback(false, interAdType);
    changeDispType(interAdType);
    if (ads) {
        ads->_stop_jishaWall();
        ads->_stop_jishaZengamen();
    }
    if (main && main->soundMaster) main->soundMaster->sm.mute(true);
    if (ads) {
        ads->hideAllAds();
        ads->showInterAdRectan(adDummy.get());
    }
    setVisible(true);
    keepTop();
}

void BaseInterAdMC::close() {
    if (!_isShown) return;
    system::AdManager* ads = main ? main->adManager.get() : nullptr;
    _isShown = false;
    system::BaseClass::logInfo(kTag, "close()");
    setVisible(false);
    if (main && parent() == main) main->setChildIndex(this, 0);
    if (main && main->soundMaster) main->soundMaster->sm.unMute(true);
    if (!ads) return;
    ads->closeInterAdRectan();
    ads->unHideAllAds();
    ads->callInterAdEndCallback();
    ads->resetRectanAdCondition();
}

void BaseInterAdMC::setHouchi(bool on, int sec) {
    _isEnabledHouchi = on;
    houchiFrameCount = 0;
    if (sec != -1) {
        houchiFrameLimit = sec * (main ? main->fps : 20);
        system::BaseClass::logInfo(kTag, "setHouchi() @ 放置秒数: " + std::to_string(sec));
    }
    const system::AdManager* ads = main ? main->adManager.get() : nullptr;
    if (on && !(ads && (ads->isSinsaMode() || ads->isNoAdMode()))) {
        system::BaseClass::logInfo(kTag, "setHouchi() @ 放置判定ON");
        registerIdleHandlers();
    } else {
        system::BaseClass::logInfo(kTag, "setHouchi() @ 放置判定OFF");
        removeIdleHandlers();
    }
}

void BaseInterAdMC::keepTop() {
    if (main && parent() == main) main->setChildIndex(this, static_cast<int>(main->numChildren()) - 1);
}

void BaseInterAdMC::changeDispType(const std::string&) {}

void BaseInterAdMC::onCloseButton() {
    close();
}

void BaseInterAdMC::registerIdleHandlers() {
    if (!main || frameListener != 0) return;
    tapListener = main->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { resetHouchiTime(); });
    moveListener =
        main->addEventListener(platform::MouseEvent::MOUSE_MOVE, [this](platform::Event&) { resetHouchiTime(); });
    frameListener = main->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { houchiCheck(); });
}

void BaseInterAdMC::removeIdleHandlers() {
    if (!main || frameListener == 0) return;
    main->removeEventListener(tapListener);
    main->removeEventListener(moveListener);
    main->removeEventListener(frameListener);
    tapListener = moveListener = frameListener = 0;
}

void BaseInterAdMC::houchiCheck() {
    const system::AdManager* ads = main ? main->adManager.get() : nullptr;
    if (_isShown || (main && main->chudanFlg == 1) || !isReadyAd() || (ads && ads->_is_disp_jishaZengamen())) return;
    ++houchiFrameCount;
    if (houchiFrameCount >= houchiFrameLimit) {
        houchiFrameCount = 0;
        show("Houchi");
    }
}

}  // namespace tovinka::lib
