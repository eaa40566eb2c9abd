#include "system/MyOptIn.h"

namespace tovinka::system {

MyOptIn::MyOptIn(std::function<void(const std::string&)> idfaCompletionCallback) : BaseClass("MyOptIn") {
    if (idfaCompletionCallback) idfaCompletionCallback("");
}

void MyOptIn::showOptInDialogs() {
    logDebug("showOptInDialogs() @ 表示するダイアログはありません。");
}

bool MyOptIn::showConsentDialog() {
    logDebug("showConsentDialog() @ 同意ダイアログは未実装のため表示しません。");
    return false;
}

}  // namespace tovinka::system
