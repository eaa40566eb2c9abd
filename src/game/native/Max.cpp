/*
 * Forwards ad operations to a native extension by function name and turns the extension's status
 * callbacks into dispatched events. The constructor creates the context that the operations share;
 * a null context, on an unsupported platform or after dispose(), turns commands into no-ops and
 * queries into false. Events travel the other way, from the status listener through onStatus() to
 * the event dispatcher.
 */
#include "native/Max.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/device/Device.h"
#include "platform/files/Files.h"
#include "platform/sdk/ExtensionContext.h"
#include "system/BaseClass.h"

namespace tovinka::native {
namespace {

constexpr const char* kTag = "Max";

}  // namespace

// Matches by case-sensitive substring, so the platform name may stand anywhere in the manufacturer
// text.
bool Max::isSupported() {
    const std::string& maker = platform::Device::instance().manufacturer();
    return maker.find("iOS") != std::string::npos || maker.find("Android") != std::string::npos;
}

// Reads the descriptor file directly and needs no context, so it can be called before an instance
// exists.
std::string Max::extensionVersion() {
    const auto bytes =
        platform::Files::instance().readBytes(platform::ExtensionContext::extensionDirectory(EXTENSION_ID) +
                                              "/extension.json");
    if (!bytes.ok()) return "";
    // The last argument turns parse exceptions off: malformed text yields a discarded value, which
    // is not an object and so ends in the empty result below.
    const auto descriptor = nlohmann::json::parse(bytes.value->begin(), bytes.value->end(), nullptr, false);
    if (!descriptor.is_object()) return "";
    const auto it = descriptor.find("versionNumber");
    return it != descriptor.end() && it->is_string() ? it->get<std::string>() : "";
}

// An unsupported platform is a normal case that leaves the context null, while a supported one
// without the extension throws.
Max::Max() {
    if (!isSupported()) {
        system::BaseClass::logInfo(kTag, "Unsupported platform. All calls will be ignored.");
        return;
    }
    context = platform::ExtensionContext::create(EXTENSION_ID);
    if (!context) throw std::runtime_error(std::string("no native extension ") + EXTENSION_ID);
    // The listener holds a bare pointer to this object, so it must be removed before the object
    // goes away; dispose() does that.
    context->setStatusListener([this](const std::string& code, const std::string& level) { onStatus(code, level); });
    system::BaseClass::logInfo(kTag, "plug-in version: " + extensionVersion());
}

Max::~Max() {
    dispose();
}

// Detaches the listener first, so that disposing the context cannot call back into this object.
// Resetting the pointer makes a second call, such as the destructor's after an explicit dispose(),
// return at once.
void Max::dispose() {
    if (!context) return;
    context->setStatusListener(nullptr);
    context->dispose();
    context.reset();
}

void Max::onStatus(const std::string& code, const std::string& level) {
    auto event = MaxEvent::fromStatus(code, level);
    if (!event) return;
    dispatchEvent(*event);
}

// Shared path for operations with a single text argument. The result is false both without a
// context and when the native call answers false; the void operations ignore it.
bool Max::call(const std::string& function, const std::string& argument) const {
    if (!context) return false;
    return context->call(function, {argument});
}

void Max::initialize(bool enableVerboseLogging) {
    if (context) context->call("KSVMaxInitializeSdk", {enableVerboseLogging});
}

// The context test comes first and short-circuits, so the native side is not asked when there is
// none. The other queries and both show calls for full ads follow this pattern.
bool Max::isInitializedSdk() const {
    return context && context->call("KSVMaxIsInitializedSdk");
}

bool Max::isMuted() const {
    return context && context->call("KSVMaxIsMuted");
}

void Max::mute() {
    if (context) context->call("KSVMaxMute");
}

void Max::unmute() {
    if (context) context->call("KSVMaxUnmute");
}

void Max::showMediationDebugger() {
    if (context) context->call("KSVMaxShowMediationDebugger");
}

void Max::enableCreativeDebugger() {
    if (context) context->call("KSVMaxEnableCreativeDebugger");
}

void Max::disableCreativeDebugger() {
    if (context) context->call("KSVMaxDisableCreativeDebugger");
}

void Max::initInterstitialAd(const std::string& adUnitID) {
    call("KSVMaxInitInterstitialAd", adUnitID);
}

bool Max::isReadyInterstitialAd() const {
    return context && context->call("KSVMaxIsReadyInterstitialAd");
}

void Max::loadInterstitialAd() {
    if (context) context->call("KSVMaxLoadInterstitialAd");
}

bool Max::showInterstitialAd() {
    return context && context->call("KSVMaxShowInterstitialAd");
}

void Max::initRewardedAd(const std::string& adUnitID) {
    call("KSVMaxInitRewardedAd", adUnitID);
}

bool Max::isReadyRewardedAd() const {
    return context && context->call("KSVMaxIsReadyRewardedAd");
}

void Max::loadRewardedAd() {
    if (context) context->call("KSVMaxLoadRewardedAd");
}

bool Max::showRewardedAd() {
    return context && context->call("KSVMaxShowRewardedAd");
}

// Passes two arguments, so it cannot go through call() and tests the context itself.
void Max::createBanner(const std::string& adUnitId, const MaxAdViewPosition& bannerPosition) {
    if (context) context->call("KSVMaxCreateBanner", {adUnitId, bannerPosition.getPosition()});
}

void Max::showBanner(const std::string& adUnitId) {
    call("KSVMaxShowBanner", adUnitId);
}

void Max::hideBanner(const std::string& adUnitId) {
    call("KSVMaxHideBanner", adUnitId);
}

void Max::destroyBanner(const std::string& adUnitId) {
    call("KSVMaxDestroyBanner", adUnitId);
}

void Max::createMRec(const std::string& adUnitId) {
    call("KSVMaxCreateMRec", adUnitId);
}

// The centre coordinates are converted so that they reach the native call as doubles, like the
// width.
void Max::showMRec(const std::string& adUnitId, double width, int centerX, int centerY) {
    if (context) {
        context->call("KSVMaxShowMRec",
                      {adUnitId, width, static_cast<double>(centerX), static_cast<double>(centerY)});
    }
}

void Max::hideMRec(const std::string& adUnitId) {
    call("KSVMaxHideMRec", adUnitId);
}

void Max::destroyMRec(const std::string& adUnitId) {
    call("KSVMaxDestroyMRec", adUnitId);
}

}  // namespace tovinka::native
