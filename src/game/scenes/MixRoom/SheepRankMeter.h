#pragma once

#include <cstdint>
#include <memory>

#include "common/ClipCommon.h"

namespace tovinka {
class Pro;
}
namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::scenes::MixRoom {

// The strip of kinds scrolling behind a pointer that stands on the kind the experience reaches, as far
// into its slot as the experience has gone toward the next kind. A change glides in 20 frames.
class SheepRankMeter : public common::ClipCommon {
public:
    static constexpr double SLOT = 35;
    static constexpr double WINDOW_X = 121;
    static constexpr double END_MARK_X = 185;
    static constexpr double LOCK_X = 129;
    static constexpr double WIDE_SLOT_EXTRA = 70;
    static constexpr double LAST_STOP_1 = -3335;
    static constexpr double LAST_STOP_2 = -4455;
    static constexpr double PINNED_DISTANCE = 9999;
    static constexpr uint32_t GLIDE_FRAMES = 20;

    // Where pointer and strip stand for an experience.
    struct Layout {
        uint32_t sheepNo = 1;
        double distance = 0;
        double pointerX = 0;
        double meterX = 0;
    };
    // The placement for the shown experience on frame 1 (before the expansion) or frame 2.
    static Layout layout(const data::Master::SheepMaster& master, double exp, bool expansion, bool godLocked);

    // The strip's frame and lock follow the player state's progress; the thresholds come from the sheep
    // kinds. Both outlive the meter.
    SheepRankMeter(const Pro& pro, const data::Master::SheepMaster& sheepKinds);

    // Chooses the strip's frame and lock from the player state, then shows exp at rest.
    void initialize(double exp);
    // A new target, reached in 20 frames from the value shown.
    void update(double exp);
    void playLoop();
    void refresh();
    void suspendAutoIncrease() { meterSuspending = true; }
    void resumeAutoIncrease() { meterSuspending = false; }
    void startIncreaseAnimation();
    void stopIncreaseAnimation();

    double targetExp() const { return totalExp; }
    double shownExp() const { return meterExp; }
    bool isHeld() const { return meterSuspending; }
    uint32_t shownSheepNo() const { return currentSheepNo; }
    const std::shared_ptr<platform::MovieClip>& pointerClip() const { return pointer; }
    const std::shared_ptr<platform::MovieClip>& meterClip() const { return meter; }
    const std::shared_ptr<platform::MovieClip>& moveEffect() const { return materMoveAnimation; }
    std::shared_ptr<platform::MovieClip> godLock() const;

private:
    bool expansion() const;
    bool godLocked() const;

    const Pro& pro;
    const data::Master::SheepMaster& sheepKinds;
    std::shared_ptr<platform::MovieClip> pointer;
    std::shared_ptr<platform::MovieClip> meter;
    std::shared_ptr<platform::MovieClip> materMoveAnimation;
    double totalExp = 0;
    double meterExp = 0;
    double increase = 0;
    bool meterSuspending = false;
    uint32_t currentSheepNo = 1;
    uint32_t nextSheepNo = 2;
};

}  // namespace tovinka::scenes::MixRoom
