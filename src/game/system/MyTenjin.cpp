/*
 * Drives the attribution SDK along two separate paths. The static registration deals with the iOS
 * conversion value alone and keeps its state in two saved keys, so it needs neither an instance
 * nor an advertising id. The SDK start needs both setUp and setIDFA, in either order: each records
 * its half and calls initSDK, which returns early while the other half is missing. Events are
 * skipped until that start has set `isCompletedSetup`.
 */
#include "system/MyTenjin.h"

#include <cmath>
#include <exception>

#include "AttributionSettings.h"
#include "native/Tenjin.h"
#include "platform/time/LocalDate.h"
#include "system/MyOptIn.h"
#include "system/OSInfo.h"

namespace tovinka::system {

namespace {

// The stored first-launch time in milliseconds; -1 when the app has not registered yet. A value a
// millisecond time of this century cannot have (an older save's 32-bit cut value, a negative or
// unreadable one) counts as registered long ago: nothing is registered or reported again.
constexpr double kOldestFirstTimeMs = 2147483648.0;

}  // namespace

MyTenjin::MyTenjin() : AnalyticsBase(CLASS_NAME) {
    logDebug(std::string("MyTenjin Ver.") + VERSION);
    isSupportedPlatform = native::Tenjin::isSupported();
    analyticsInit();
}

MyTenjin::~MyTenjin() {
    native::Tenjin::dispose();
}

void MyTenjin::setUp() {
    isFinishedServerCheck = true;
    initSDK();
}

void MyTenjin::registerAppForAdNetworkAttribution() {
    if (!OSInfo::isIos()) return;
    try {
        native::Tenjin::createContext();
        const int64_t now = platform::LocalDate::nowMs();
        const SaveValue stored = getFromDB("tenjinFirstTime", SaveValue(-1));
        double first = stored.toNumber();
        // -1 is the default for a missing key. The first launch does not return here: it goes on
        // with a difference of 0, so with no conversion value saved yet it also sends 1.
        if (first == -1) {
            logInfo(CLASS_NAME, "RegisterAppForAdNetworkAttribution.");
            first = static_cast<double>(now);
            native::Tenjin::registerAppForAdNetworkAttribution();
            // Stored after the native call, so that a throw leaves the key missing and the next
            // launch registers again.
            setForDB("tenjinFirstTime", SaveValue(first));
        } else if (!std::isfinite(first) || first < kOldestFirstTimeMs) {
            logInfo(CLASS_NAME, "registerAppForAdNetworkAttribution() @ tenjinFirstTime \"" + stored.toText() +
                                    "\" は登録済みの古い値として扱います。");
            return;
        }
        const double diff = static_cast<double>(now) - first;
        // A negative difference means the clock now stands before the first launch. Both ends
        // belong to the window: exactly 86,400,000 ms still counts.
        if (diff < 0 || diff > static_cast<double>(CONVERSION_WINDOW_MS)) return;
        const SaveValue storedConversion = getFromDB("conversionValue", SaveValue(0));
        const double storedValue = storedConversion.toNumber();
        // The saved value is brought into 0 to 63 before the step: 12.7 is floored to 12 and sends
        // 13, 80 becomes 63 and sends 63 again, -4 becomes 0 and sends 1, and a value that is no
        // finite number starts from 0.
        double previous = std::isfinite(storedValue) ? std::floor(storedValue) : 0;
        if (previous < 0 || previous > MAX_CONVERSION_VALUE || !std::isfinite(storedValue)) {
            logWarning(CLASS_NAME, "registerAppForAdNetworkAttribution() @ conversionValue \"" +
                                       storedConversion.toText() + "\" は範囲外です。");
            previous = std::clamp(previous, 0.0, static_cast<double>(MAX_CONVERSION_VALUE));
        }
        const auto value = static_cast<int32_t>(std::min<double>(previous + 1, MAX_CONVERSION_VALUE));
        logInfo(CLASS_NAME, "UpdateConversionValue. tenjinFirstTime:" + std::to_string(static_cast<int64_t>(first)) +
                                ", now:" + std::to_string(now) +
                                ", diff:" + std::to_string(static_cast<int64_t>(diff)));
        native::Tenjin::updateConversionValue(value);
        // Saved last: if the native update throws, the old value stays and the next launch within
        // the window tries the same step.
        setForDB("conversionValue", SaveValue(value));
    } catch (const std::exception& e) {
        logError(CLASS_NAME, std::string("setUp() @ セットアップ処理でエラーが発生しました。") + e.what());
    }
}

void MyTenjin::setIDFA(const std::string& newIdfa) {
    idfa = newIdfa;
    logDebug("setIDFA() @ IDFA: " + MyOptIn::describeIdfa(newIdfa));
    initSDK();
}

// A skipped start is no error, since whichever caller delivers the missing half comes here again.
void MyTenjin::initSDK() {
    logDebug("initSDK() @ SDK 初期化開始");
    if (!isFinishedServerCheck) {
        logDebug("initSDK() @ スキップ: サーバーチェックが完了していない。");
        return;
    }
    if (!idfa) {
        logDebug("initSDK() @ スキップ: IDFA を取得できていない。");
        return;
    }
    try {
        native::Tenjin::createContext();
        native::Tenjin::initialize(AttributionSettings::TENJIN_TOKEN);
        // Reached only when both native calls returned; after a throw, events stay skipped until a
        // later call succeeds.
        isCompletedSetup = true;
        logDebug("initSDK() @ SDK 初期化完了");
    } catch (const std::exception& e) {
        logError(std::string("initSDK() @ SDK 初期化失敗:") + e.what());
        logError(e.what());
    }
}

void MyTenjin::sendEvent(const std::string& eventName) {
    logDebug("sendEvent() @ " + eventName);
    if (!isCompletedSetup) {
        logDebug("sendEvent() @ セットアップが完了していないのでスキップします。");
        return;
    }
    native::Tenjin::sendEvent(eventName);
}

void MyTenjin::sendEventWithValue(const std::string& eventName, int32_t value) {
    logDebug("sendEventWithValue() @ " + eventName + " " + std::to_string(value));
    if (!isCompletedSetup) {
        logDebug("sendEventWithValue() @ セットアップが完了していないのでスキップします。");
        return;
    }
    native::Tenjin::sendEventWithValue(eventName, value);
}

void MyTenjin::sendTestEvent() {
    sendEvent("__test_event");
}

}  // namespace tovinka::system
