#pragma once

#include <memory>
#include <string>

#include "lib/PopUp/BasePopUp.h"
#include "platform/display/BitmapData.h"

namespace tovinka::scenes::Common {

// The share popup: shares a message and a picture through the share sheet, opens the publisher's
// Instagram page, or closes.
class SharePop : public lib::PopUp::BasePopUp {
public:
    SharePop();

    // Prepares sharing the app itself: the title picture and the app's share message.
    void initializeForApp();
    // Prepares sharing the first or the second ending: its picture and its message.
    void initializeForED1();
    void initializeForED2();
    void dispose() override;
    // The message the share button hands on.
    const std::string& message() const { return shareMessage; }

private:
    void initializeForEnding(const std::string& symbol, const std::string& line);

    std::shared_ptr<platform::MovieClip> shareButton;
    std::shared_ptr<platform::MovieClip> instagramButton;
    std::shared_ptr<platform::MovieClip> closeButton;
    std::string shareMessage;
    std::shared_ptr<platform::BitmapData> shareImage;
};

}  // namespace tovinka::scenes::Common
