#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/ClipCommon.h"

namespace tovinka::common {
struct Services;
}
namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::Common::SheepMoveListPop {

// One kind's row: its counts in both columns and the two arrows moving one sheep across; held down,
// an arrow repeats.
class SheepMoveListContent : public common::ClipCommon {
public:
    static constexpr uint32_t BUTTON_NONE = 0;
    static constexpr uint32_t BUTTON_RIGHT = 1;
    static constexpr uint32_t BUTTON_LEFT = 2;
    // The hold counter's top: a move comes each time it is reached, after which it drops by one.
    static constexpr uint32_t HOLD_REPEAT_AT = 5;
    static constexpr double SALES_LETTER_SPACING = 0.5;
    static constexpr int SALES_DECIMAL_SIZE = -2;

    explicit SheepMoveListContent(const common::Services& services);

    // Fills the row; the arrow that raises the farm's count is disabled once the farm would be full,
    // which ends its hold.
    void initialize(uint32_t level, uint32_t leftCount, uint32_t rightCount, bool isCapacityFull,
                    const std::string& mode);
    // The hold repeat, once a frame.
    void playLoop();
    // Ends a press-and-hold.
    void endHold();
    void dispose() override;

    uint32_t level = 0;
    uint32_t tapHold = 0;
    uint32_t tapButton = BUTTON_NONE;
    std::function<void(uint32_t kind)> tapRightButtonCallback;
    std::function<void(uint32_t kind)> tapLeftButtonCallback;

    const std::shared_ptr<platform::MovieClip>& right() const { return rightButton; }
    const std::shared_ptr<platform::MovieClip>& left() const { return leftButton; }

private:
    void press(uint32_t button);
    void move();
    static void enable(const std::shared_ptr<platform::MovieClip>& button, bool on);
    static void setCount(platform::TextField* field, uint32_t count);

    const common::Services& services;
    std::shared_ptr<platform::MovieClip> leftButton;
    std::shared_ptr<platform::MovieClip> rightButton;
    std::shared_ptr<platform::MovieClip> rankIcon;
    std::shared_ptr<platform::MovieClip> sheepIcon;
    std::shared_ptr<platform::MovieClip> background;
    platform::TextField* countTextL = nullptr;
    platform::TextField* countTextR = nullptr;
    bool filled = false;
};

}  // namespace tovinka::scenes::Common::SheepMoveListPop
