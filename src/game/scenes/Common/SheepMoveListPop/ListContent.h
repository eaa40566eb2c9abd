/*
 * The owner fills the row through initialize, sets the two callbacks and gets the kind back when
 * an arrow is tapped.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/ClipCommon.h"

namespace tovinka::scenes::Common::SheepMoveListPop {

// One kind's row: its counts in both columns and the two arrow buttons moving one sheep across.
class ListContent : public common::ClipCommon {
public:
    ListContent();

    // May be called repeatedly to show new counts; mode is the background's frame label.
    void initialize(uint32_t level, uint32_t leftCount, uint32_t rightCount, bool isCapacityFull,
                    const std::string& mode);
    void dispose() override;

    // The kind last given to initialize, handed to both callbacks; 0 before that.
    uint32_t level = 0;
    // Either callback may stay empty; dispose clears both, releasing what they captured.
    std::function<void(uint32_t kind)> tapRightButtonCallback;
    std::function<void(uint32_t kind)> tapLeftButtonCallback;

    const std::shared_ptr<platform::MovieClip>& right() const { return rightButton; }
    const std::shared_ptr<platform::MovieClip>& left() const { return leftButton; }

private:
    static void enable(const std::shared_ptr<platform::MovieClip>& button, bool on);

    std::shared_ptr<platform::MovieClip> leftButton;
    std::shared_ptr<platform::MovieClip> rightButton;
};

}  // namespace tovinka::scenes::Common::SheepMoveListPop
