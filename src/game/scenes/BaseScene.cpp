#include "scenes/BaseScene.h"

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
    if (services) services->gameManager.playLoop();
    rectanPlayLoop();
}

void BaseScene::_remove() {
    Log::write(logName() + "._remove()");
    stopPlayLoop();
    if (!services) return;
    services->clickManager.removeEventListenerAll(this);
    services->pro.saveData();
    services->ads.closeAllAdsAndJisha();
}

void BaseScene::_delete() {
    Log::write(logName() + "._delete()");
    stopPlayLoop();
    dispose();
    removeChildren();
    services = nullptr;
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
    if (!services) return;
    if (!services->ads.isPlayingVideoAd()) services->pro.idleBonus().setLastChudanAt(platform::LocalDate::nowMs());
    services->pro.saveData();
}

void BaseScene::_active() {
    Log::write(logName() + "._active()");
    if (!services) return;
    services->pro.houchiCheck();
    services->pro.refreshTimers();
}

}  // namespace tovinka::scenes
