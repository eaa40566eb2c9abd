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
    logDebug("setIDFA() @ idfa: " + idfa);
}

}  // namespace tovinka::system
