/*
 * Opens the system share sheet with the game paused and resumes the game afterwards.
 * shareStrImage() sets sharing_, suspends the game through MainShori and hands the sheet a
 * callback; onEvent() then waits for the closing event. That event, a failed share call and the
 * timer for a missing close all end in resume(), which resets the state for the next share.
 */
#include "system/MyShare.h"

#include <exception>

#include "platform/display/BitmapData.h"
#include "system/MainShori.h"

namespace tovinka::system {

using platform::ShareSheet;

MyShare::MyShare() : BaseClass("MyShare") {
    logDebug(std::string("MyShare Ver.") + VERSION + " (share service " + ShareSheet::VERSION + ")");
    isSupportedPlatform = ShareSheet::instance().isSupported();
    if (!isSupportedPlatform) logInfo("この端末はサポートされていません。");
}

MyShare::~MyShare() {
    if (closeWait_ != 0) platform::TimerQueue::instance().cancel(closeWait_);
}

void MyShare::shareStrImage(const std::string& msg, std::shared_ptr<platform::BitmapData> img,
                            const std::string& url) {
    logDebug("shareStrImage-------");
    logDebug("msg = " + msg);
    logDebug("img = " + (img ? std::to_string(img->width()) + "x" + std::to_string(img->height()) : std::string("null")));
    logDebug("url = " + url);
    if (!isSupportedPlatform) {
        logInfo("この端末はサポートされていません。");
        return;
    }
    if (sharing_) {
        logWarning("shareStrImage() @ 共有シートが開いているためスキップします。");
        return;
    }
    // Set before the sheet is asked to open, so onEvent() does not discard an event that arrives
    // inside the call.
    sharing_ = true;
    MainShori* shori = MainShori::instance();
    if (shori) shori->deactivate();
    std::weak_ptr<bool> alive = alive_;
    try {
        // The image is encoded inside the try as well, so a std::exception from the encoding also
        // resumes the game. A null image is passed as empty data.
        const bool opened = ShareSheet::instance().share(
            msg, img ? img->encodePng() : std::vector<uint8_t>{}, url,
            [this, alive](const ShareSheet::Event& event) {
                if (alive.lock()) onEvent(event);
            });
        if (!opened) resume("toShare でERROR発生 共有シートを開けませんでした。");
    } catch (const std::exception& e) {
        resume(std::string("toShare でERROR発生") + e.what());
    }
}

void MyShare::onEvent(const ShareSheet::Event& event) {
    logDebug(std::string(platform::toString(event.type)) + "::" + event.activity + "::" + event.error);
    if (!sharing_) {
        logDebug("onEvent() @ 共有は終わっているため何もしません。");
        return;
    }
    if (event.type == ShareSheet::EventType::Closed) {
        resume("");
        return;
    }
    // The first outcome starts the wait; later ones neither restart nor lengthen it.
    if (closeWait_ != 0) return;
    std::weak_ptr<bool> alive = alive_;
    closeWait_ = platform::TimerQueue::instance().startOneShot(CLOSE_WAIT_MS, [this, alive] {
        if (!alive.lock()) return;
        // This timer has already fired, so its id is cleared before resume() could try to cancel
        // it.
        closeWait_ = 0;
        logWarning("onEvent() @ closed が届かないため再開します。");
        resume("");
    });
}

void MyShare::resume(const std::string& why) {
    if (!why.empty()) logError(why);
    // From here on onEvent() ignores late events, and a new share is accepted.
    sharing_ = false;
    if (closeWait_ != 0) platform::TimerQueue::instance().cancel(closeWait_);
    closeWait_ = 0;
    if (MainShori* shori = MainShori::instance()) shori->activate();
}

}  // namespace tovinka::system
