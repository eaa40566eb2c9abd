/*
 * Owns the field and the repeating timer that calls the registered observers, and passes each
 * frame on to the field. initialize must come first, as playLoop skips a field that does not exist
 * and resume will not start the timer without one. A secTimer of 0 means stopped, which makes
 * repeated calls of suspend or resume harmless. After dispose, resume does nothing.
 */
#include "data/GameManager.h"

#include <algorithm>

#include "Pro.h"
#include "scenes/IFEverySecCallback.h"

namespace tovinka::data {

GameManager::GameManager(Pro& pro) : pro(pro) {
    pro.setGameManager(this);
}

GameManager::~GameManager() {
    dispose();
}

void GameManager::initialize() {
    fieldManager = std::make_unique<FieldManager>(pro);
    fieldManager->initialize();
    startTimer();
}

void GameManager::playLoop(bool withField) {
    pro.everyFrameCallback();
    if (withField && fieldManager) fieldManager->playLoop();
}

void GameManager::suspend() {
    if (secTimer == 0) return;
    platform::TimerQueue::instance().cancel(secTimer);
    secTimer = 0;
}

void GameManager::resume() {
    if (secTimer != 0 || disposed || !fieldManager) return;
    startTimer();
}

void GameManager::startTimer() {
    secTimer =
        platform::TimerQueue::instance().startRepeating(SEC_TIMER_INTERVAL_MS, [this] { everySecProcess(); });
}

void GameManager::addEverySecCallbacks(scenes::IFEverySecCallback* observer) {
    if (!observer || std::find(_everySecCallbacks.begin(), _everySecCallbacks.end(), observer) !=
                         _everySecCallbacks.end()) {
        return;
    }
    _everySecCallbacks.push_back(observer);
}

void GameManager::removeEverySecCallbacks(scenes::IFEverySecCallback* observer) {
    const auto it = std::find(_everySecCallbacks.rbegin(), _everySecCallbacks.rend(), observer);
    // A reverse iterator's base() is one place behind the element it names, so it is advanced
    // first to erase the right one.
    if (it != _everySecCallbacks.rend()) _everySecCallbacks.erase(std::next(it).base());
}

void GameManager::everySecProcess() {
    // A copy, so that observers may register and unregister from inside their call.
    const auto observers = _everySecCallbacks;
    for (scenes::IFEverySecCallback* observer : observers) {
        // An observer removed earlier in this round may already be destroyed, so its pointer is
        // only compared until it is found in the live list. One added during the round waits for
        // the next.
        if (std::find(_everySecCallbacks.begin(), _everySecCallbacks.end(), observer) !=
            _everySecCallbacks.end()) {
            observer->everySecCallback();
        }
    }
}

void GameManager::dispose() {
    if (disposed) return;
    disposed = true;
    // The timer stops before the field goes, so no later tick runs against a field that is gone.
    suspend();
    fieldManager.reset();
    _everySecCallbacks.clear();
    // Another manager may have registered itself since, and its entry must stay.
    if (pro.gameManager() == this) pro.setGameManager(nullptr);
}

}  // namespace tovinka::data
