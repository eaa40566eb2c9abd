/*
 * Gives the rest of the game static entry points for opening web pages, sharing and sending
 * analytics events. Page methods hand a fixed address to the platform's opener. Sharing and events
 * go through services held by the MainShori instance, and the call is dropped silently while the
 * instance or the service is absent. Both event methods build their name with eventName(), so
 * numbering is the same for each.
 */
#include "system/SysUtil.h"

#include "platform/desktop/UrlOpener.h"
#include "system/BaseClass.h"
#include "system/MainShori.h"
#include "system/MyAnalytics.h"
#include "system/MyShare.h"

namespace tovinka::system {

namespace {

void openPage(const std::string& url) {
    // A page that cannot be opened is not the player's problem; the opener logs it.
    platform::UrlOpener::open(url);
}

std::string zeroPadding(int32_t number, uint32_t digit) {
    std::string text = std::to_string(number);
    // Besides keeping long numbers whole, this return protects the subtraction below, which is
    // unsigned and would wrap to a huge length. 7 with 3 digits gives "007"; 1234 with 3 digits
    // logs a warning and stays "1234".
    if (text.size() > digit) {
        BaseClass::logWarning(
            "SysUtil", "zeroPadding() @ ゼロ埋め前の数字のほうが指定された桁数より大きい。number: " + text +
                           ", digit: " + std::to_string(digit));
        return text;
    }
    return std::string(digit - text.size(), '0') + text;
}

}  // namespace

void SysUtil::openPrivacyPolicy() {
    openPage(PRIVACY_POLICY_URL);
}

void SysUtil::openTermsOfUse() {
    openPage(TERMS_OF_USE_URL);
}

void SysUtil::openInstagramFriend() {
    openPage(INSTAGRAM_URL);
}

void SysUtil::openReview() {
    openPage(storeRedirectUrl());
}

std::string SysUtil::storeRedirectUrl() {
    return STORE_URL;
}

void SysUtil::openShare(const std::string& message, std::shared_ptr<platform::BitmapData> image,
                        const std::string& url) {
    MainShori* shori = MainShori::instance();
    if (!shori || !shori->share) return;
    shori->share->shareStrImage(message, std::move(image), url);
}

std::string SysUtil::eventName(const std::string& eventName, int32_t eventNumber, uint32_t eventNumberDigit) {
    // -1 means no number: "stage" stays "stage", while "stage" with 12 and 3 digits becomes
    // "stage-012".
    if (eventNumber == -1) return eventName;
    return eventName + "-" + zeroPadding(eventNumber, eventNumberDigit);
}

void SysUtil::sendEvent(const std::string& name, int32_t eventNumber, uint32_t eventNumberDigit) {
    MainShori* shori = MainShori::instance();
    if (!shori || !shori->analytics) return;
    // The parameter is called name here because one called eventName would hide the static method
    // being called.
    shori->analytics->sendEvent(eventName(name, eventNumber, eventNumberDigit));
}

void SysUtil::sendEventUnique(const std::string& name, int32_t eventNumber, uint32_t eventNumberDigit) {
    MainShori* shori = MainShori::instance();
    if (!shori || !shori->analytics) return;
    shori->analytics->sendEventUnique(eventName(name, eventNumber, eventNumberDigit));
}

}  // namespace tovinka::system
