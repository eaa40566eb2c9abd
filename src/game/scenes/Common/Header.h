#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/ClipCommon.h"
#include "scenes/IFEverySecCallback.h"
#include "scenes/IFMoneyAndStoneChangedCallback.h"
#include "scenes/IFSalesPerDayChangedCallback.h"

namespace tovinka::common {
struct Services;
}
namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::Common {

// The top bar of the farm and the mix room: money, stones, sales per day, the sheep count against the
// capacity, the day dial and the name of the pasture in view. It observes the game clock and the
// player state from its construction to its dispose, and writes a text only when it changed, so a
// frame in which nothing changed costs next to nothing. The owner scene handles its three buttons.
class Header : public common::ClipCommon,
               public IFEverySecCallback,
               public IFMoneyAndStoneChangedCallback,
               public IFSalesPerDayChangedCallback {
public:
    static constexpr const char* SYMBOL = "Header";
    // Degrees the hand turns per second of the game day: one turn per half day.
    static constexpr double DEGREES_PER_SEC = 2.4;
    // The dial starts at 12 o'clock; angles grow clockwise on screen.
    static constexpr double START_DEGREES = -90;
    static constexpr uint32_t MASK_COLOR = 0xFF0000;
    // The count's colours: at or over the capacity, and otherwise.
    static constexpr uint32_t FULL_COLOR = 0xE25D2F;
    static constexpr uint32_t NORMAL_COLOR = 0x333333;

    // Builds the art, registers the three observers and draws the dial, money, stones and sales once.
    // The services are read on every use, so the header follows a game manager rebuilt in place.
    explicit Header(const common::Services& services);
    ~Header() override;
    Header(const Header&) = delete;
    Header& operator=(const Header&) = delete;

    // Unregisters the observers, then the base disposal. A second call does nothing more.
    void dispose() override;
    // Redraws the day dial.
    void everySecCallback() override;
    // Redraws money and stones.
    void moneyAndStoneChangedCallback() override;
    // Redraws the sales per day.
    void salesPerDayChangedCallback() override;
    // Redraws the sheep count, the capacity and their colour where they changed.
    void playLoop();
    // Shows the plate of a pasture, or "all" for -1, 0, another number or a pasture still locked.
    // A repeat of the last number does nothing, even when the pasture got unlocked meanwhile.
    void updateAreaName(int32_t areaNo);
    // Recomputes whether a mission reward can be received and shows or hides the mark.
    void refreshAchievementButtonAttention();

    // The dial's angle for a time of the day: elapsedSec, clamped into the day, times 2.4 degrees.
    static double dialDegrees(double elapsedSec);

    // The owner registers its tap handlers on these.
    std::shared_ptr<platform::MovieClip> recommendButton;
    std::shared_ptr<platform::MovieClip> achievementButton;
    std::shared_ptr<platform::MovieClip> menuButton;

    // Half the clock's width, measured when built.
    double clockRadius = 0;
    // The number last given to updateAreaName.
    int32_t currentViewingAreaNo = 0;

    // Parts the tests look at.
    platform::MovieClip* ougiMask() const { return ougiMask_.get(); }
    platform::MovieClip* clockHand() const { return clockHand_.get(); }
    platform::MovieClip* areaName() const { return areaName_.get(); }
    platform::MovieClip* attentionIcon() const { return attentionIcon_.get(); }
    // How many text writes the header made (a frame without change makes none).
    uint64_t textWrites() const { return textWrites_; }

private:
    platform::TextField* text(const std::string& name) const;
    // Writes the plain text when it differs from what the field shows.
    void writeText(platform::TextField* field, const std::string& value);
    void writeColor(platform::TextField* field, uint32_t rgb);
    void unregister();

    const common::Services& services;
    bool registered = false;
    std::shared_ptr<platform::MovieClip> clock;
    std::shared_ptr<platform::MovieClip> ougiMask_;
    std::shared_ptr<platform::MovieClip> clockHand_;
    std::shared_ptr<platform::MovieClip> areaName_;
    std::shared_ptr<platform::MovieClip> attentionIcon_;
    platform::TextField* moneyText = nullptr;
    platform::TextField* rainbowStoneText = nullptr;
    platform::TextField* salesPerDayText = nullptr;
    platform::TextField* totalSheepCount = nullptr;
    platform::TextField* sheepCountSeparate = nullptr;
    platform::TextField* totalSheepCapacity = nullptr;
    std::string moneyHtml;
    std::string salesHtml;
    uint32_t countColor = NORMAL_COLOR;
    uint64_t textWrites_ = 0;
};

}  // namespace tovinka::scenes::Common
