#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SheepData.h"
#include "lib/PopUp/BasePopUp.h"
#include "platform/display/TextFormat.h"

namespace tovinka::platform {
class Bitmap;
class BitmapData;
class TextField;
}  // namespace tovinka::platform

namespace tovinka::scenes::Common {

// Prepares one share for one occasion: a picture rendered from the occasion's art clip at twice its
// size, a preview of it on top of the popup, and the share text. The share button hands text and
// picture to the share sheet; the popup stays open until its close button.
class SharePop : public lib::PopUp::BasePopUp {
public:
    // The part of a share clip that its picture shows, in the clip's own coordinates.
    struct Rect {
        double x, y, width, height;
    };
    static constexpr double PICTURE_SCALE = 2;

    explicit SharePop(const common::Services& services);

    void initializeForApp();
    // The completion shares carry the day's date.
    void initializeForED1();
    void initializeForED2();
    void initializeForNewSheep(uint32_t no);
    // The ball of the sheep that went into the mix beside the result kind.
    void initializeForMix(uint32_t no, const std::vector<data::SheepData>& sheepList);
    void initializeForNewDecoration(uint32_t no);
    void dispose() override;

    // The three lines of a share text around the occasion's line.
    static std::string shareTextFor(const std::string& productName, const std::string& line);

    std::string shareMessage;
    std::shared_ptr<platform::BitmapData> shareBitmapData;
    std::shared_ptr<platform::Bitmap> tmpBitmap;
    // The clip the current picture was rendered from.
    std::shared_ptr<platform::MovieClip> shareClip;

private:
    // A sheep kind's name and variety from the master; both empty, logged, for a kind it lacks.
    struct Kind {
        std::string name;
        std::string variety;
    };
    Kind kindOf(uint32_t no) const;
    // Builds a fresh clip of the symbol, lets setUp set its children, renders the rectangle at twice
    // its size, replaces the preview and writes the text.
    void prepare(const std::string& symbol, Rect rect, double previewScale, const std::string& line,
                 const std::function<void(platform::MovieClip&)>& setUp);
    void prepareCompletion(const std::string& symbol, const std::string& line);
    void tapShareButton();

    std::shared_ptr<platform::MovieClip> shareButton;
    std::shared_ptr<platform::MovieClip> lineButton;
    std::shared_ptr<platform::MovieClip> closeButton;
    platform::TextField* shareText = nullptr;
    platform::TextFormat txtFormat;
    // Where the preview's centre stands in the popup.
    double previewX = 0;
    double previewY = 0;
};

}  // namespace tovinka::scenes::Common
