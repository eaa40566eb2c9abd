/*
 * Ties a scene's frame loop, saves and idle check to its life cycle. The listener id is the loop's
 * whole state, zero meaning unregistered: _start and _fukki register it, while _remove, _taiki,
 * _delete and the destructor take it away. Player data and managers come from services when set,
 * otherwise from main, and with neither the life-cycle methods skip that work.
 */
#include "scenes/BaseScene.h"

#include "Main.h"
#include "Pro.h"
#include "data/GameManager.h"
#include "platform/core/Log.h"
#include "platform/time/LocalDate.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes {

using platform::Log;

BaseScene::~BaseScene() {
    stopPlayLoop();
}

void BaseScene::startPlayLoop() {
    // Keeps one listener at a time, so a _fukki after _start without a _taiki between them does
    // not double the frame work.
    if (playLoopId != 0) return;
    playLoopId = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event& e) { play_loop(e); });
}

void BaseScene::stopPlayLoop() {
    if (playLoopId == 0) return;
    removeEventListener(playLoopId);
    playLoopId = 0;
}

void BaseScene::_start() {
    Log::write(logName() + "._start()");
    startPlayLoop();
    if (enabledFooterAd) showFooterAd();
}

void BaseScene::play_loop(platform::Event& event) {
    if (services) {
        services->gameManager.playLoop();
    } else if (main && main->gameManager) {
        main->gameManager->playLoop();
    }
    rectanPlayLoop();
}

void BaseScene::_remove() {
    Log::write(logName() + "._remove()");
    stopPlayLoop();
    if (services) {
        services->clickManager.removeEventListenerAll(this);
        services->pro.saveData();
        services->ads.closeAllAdsAndJisha();
        return;
    }
    if (!main) return;
    if (main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    if (main->pro) main->pro->saveData();
    if (main->adManager) main->adManager->closeAllAdsAndJisha();
}

void BaseScene::_delete() {
    Log::write(logName() + "._delete()");
    stopPlayLoop();
    // Runs while services and main are still set, because a scene's dispose override may use them;
    // they are cleared below.
    dispose();
    removeChildren();
    services = nullptr;
    main = nullptr;
}

void BaseScene::_taiki() {
    Log::write(logName() + "._taiki()");
    stopPlayLoop();
}

void BaseScene::_fukki() {
    Log::write(logName() + "._fukki()");
    startPlayLoop();
}

void BaseScene::_chudan() {
    Log::write(logName() + "._chudan()");
    Pro* pro = services ? &services->pro : (main ? main->pro.get() : nullptr);
    if (!pro) return;
    // Without services, main is non-null here, since pro came from it.
    const system::AdManager* ads = services ? &services->ads : main->adManager.get();
    // A suspension during a video ad keeps the earlier time stamp, but the data is still saved.
    // With no ad manager the time is stamped.
    if (!ads || !ads->isPlayingVideoAd()) pro->idleBonus().setLastChudanAt(platform::LocalDate::nowMs());
    pro->saveData();
}

void BaseScene::_active() {
    Log::write(logName() + "._active()");
    Pro* pro = services ? &services->pro : (main ? main->pro.get() : nullptr);
    if (!pro) return;
    pro->houchiCheck();
    pro->refreshTimers();
}

}  // namespace tovinka::scenes
