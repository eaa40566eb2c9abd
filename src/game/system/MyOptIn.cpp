#include "system/MyOptIn.h"

#include "platform/core/EventQueue.h"

namespace tovinka::system {

MyOptIn::MyOptIn(std::function<void(const std::string&)> idfaCompletionCallback) : BaseClass("MyOptIn") {
    // The id arrives between frames, as a fetch from the platform would, after the ad facade exists.
    if (idfaCompletionCallback) {
        std::weak_ptr<bool> alive = alive_;
        platform::EventQueue::instance().post([alive, callback = std::move(idfaCompletionCallback)] {
            if (alive.lock()) callback("");
        });
    }
}

void MyOptIn::showOptInDialogs() {
    logDebug("showOptInDialogs() @ 表示するダイアログはありません。");
}

bool MyOptIn::showConsentDialog() {
    logDebug("showConsentDialog() @ 同意ダイアログは未実装のため表示しません。");
    return false;
}

}  // namespace tovinka::system
