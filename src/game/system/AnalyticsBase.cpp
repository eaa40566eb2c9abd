/*
 * Runs a subclass's setUp straight from analyticsInit, while onActivate marks the service active
 * before it looks at either flag, so an unsupported device counts as active too.
 */
#include "system/AnalyticsBase.h"

namespace tovinka::system {

AnalyticsBase::AnalyticsBase(std::string name, bool enableDebugLog) : BaseClass(std::move(name), enableDebugLog) {}

void AnalyticsBase::analyticsInit() {
    setUp();
}

void AnalyticsBase::onActivate() {
    BaseClass::onActivate();
    if (!isSupportedPlatform) {
        logDebug("onActivate() @ サポートされていない端末なのでスキップします。");
        return;
    }
    if (isCompletedSetup) {
        logDebug("onActivate() @ すでにセットアップ済みなのでスキップします。");
    }
}

}  // namespace tovinka::system
