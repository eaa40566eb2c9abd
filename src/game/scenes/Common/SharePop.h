#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/SheepData.h"

#include "lib/PopUp/BasePopUp.h"
#include "platform/display/BitmapData.h"

namespace tovinka::scenes::Common {

// The share popup: shares a message and a picture through the share sheet, opens the publisher's
// Instagram page, or closes.
class SharePop : public lib::PopUp::BasePopUp {
public:
    // The side of an ending's square share picture.
    static constexpr double ENDING_PICTURE_SIZE = 600;

    SharePop();

    // Prepares sharing the app itself: the title picture and the app's share message.
    void initializeForApp();
    // Prepares sharing the first or the second ending: its picture and its message.
    void initializeForED1();
    void initializeForED2();
    // Prepares sharing a mix: the ball of the sheep used beside the result sheep, and its message.
    void initializeForMix(uint32_t resultSheepNo, const std::vector<data::SheepData>& usedSheepList);
    void dispose() override;
    // The message the share button hands on.
    const std::string& message() const { return shareMessage; }
    // The picture the share button hands on.
    const std::shared_ptr<platform::BitmapData>& image() const { return shareImage; }

private:
    void initializeForEnding(const std::string& symbol, const std::string& line);

    std::shared_ptr<platform::MovieClip> shareButton;
    std::shared_ptr<platform::MovieClip> instagramButton;
    std::shared_ptr<platform::MovieClip> closeButton;
    std::string shareMessage;
    std::shared_ptr<platform::BitmapData> shareImage;
};

}  // namespace tovinka::scenes::Common
