#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tovinka::platform {
class BitmapData;
}

namespace tovinka::system {

// Outside pages, the share sheet and analytics event names.
class SysUtil {
public:
    static constexpr const char* PRIVACY_POLICY_URL = "https://tovinka.example/privacy-policy.html";
    static constexpr const char* TERMS_OF_USE_URL = "https://tovinka.example/terms-of-use.html";
    static constexpr const char* INSTAGRAM_URL = "https://www.instagram.com/tovinka.example/";
    static constexpr const char* STORE_URL = "https://tovinka.example/store/tovinka";

    static void openPrivacyPolicy();
    static void openTermsOfUse();
    static void openInstagramFriend();
    // The app's store page.
    static void openReview();
    // The store page address.
    static std::string storeRedirectUrl();
    // Does nothing: there is no contact page.
    static void openContact() {}
    // The share sheet with the text, picture and address.
    static void openShare(const std::string& message, std::shared_ptr<platform::BitmapData> image = nullptr,
                          const std::string& url = "");
    // Sends the event named by eventName (and "-" with the zero-padded number when it is not -1).
    static void sendEvent(const std::string& eventName, int32_t eventNumber = -1,
                          uint32_t eventNumberDigit = 3);
    // As sendEvent, counted once per install.
    static void sendEventUnique(const std::string& eventName, int32_t eventNumber = -1,
                                uint32_t eventNumberDigit = 3);
    // The event's full name.
    static std::string eventName(const std::string& eventName, int32_t eventNumber,
                                 uint32_t eventNumberDigit);
};

}  // namespace tovinka::system
