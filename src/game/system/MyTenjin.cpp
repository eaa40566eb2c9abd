#include "system/MyTenjin.h"

#include "system/OSInfo.h"

namespace tovinka::system {

MyTenjin::MyTenjin() : BaseClass("MyTenjin") {
    isSupportedPlatform = false;
}

void MyTenjin::registerAppForAdNetworkAttribution() {
    if (!OSInfo::isIos()) return;
    logInfo("MyTenjin", "registerAppForAdNetworkAttribution() @ この端末はサポートされていません。");
}

void MyTenjin::setIDFA(const std::string& idfa) {
    idfa_ = idfa;
    logDebug(std::string("setIDFA() @ 広告 ID ") + (idfa.empty() ? "なし" : "あり"));
}

}  // namespace tovinka::system
