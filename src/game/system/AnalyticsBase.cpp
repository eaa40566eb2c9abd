#include "system/AnalyticsBase.h"

namespace tovinka::system {

AnalyticsBase::AnalyticsBase(std::string name, bool enableDebugLog) : BaseClass(std::move(name), enableDebugLog) {}

void AnalyticsBase::analyticsInit() {
    serverCheckResult = SERVER_CHECK_OK;
    setUp();
}

void AnalyticsBase::onActivate() {
    BaseClass::onActivate();
    if (!isSupportedPlatform) {
        logDebug("onActivate() @ サポートされていない端末なのでスキップします。");
        isSuspendingServerCheck = false;
        return;
    }
    if (isCompletedSetup) {
        logDebug("onActivate() @ すでにセットアップ済みなのでスキップします。");
        isSuspendingServerCheck = false;
    }
}

}  // namespace tovinka::system
