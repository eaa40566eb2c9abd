#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/MovingFieldObject.h"
#include "data/Pose.h"
#include "data/SameWord.h"
#include "data/SheepData.h"
#include "lib/delay/FrameCountdown.h"
#include "system/SaveValue.h"

namespace tovinka::data {

class Area;
class IFSheepView;

// A sheep on the farm field: wanders its pasture's feeding zone, heads for grass, eats and grows its
// wool, then follows its target and the road marks. It decides once every 21 updates and takes 20
// frames per cell.
class Sheep : public MovingFieldObject {
public:
    static constexpr Pose POSE_NONE = Pose::Id::NONE;
    static constexpr Pose POSE_STAY = Pose::Id::STAY;
    static constexpr Pose POSE_WALK = Pose::Id::WALK;
    static constexpr Pose POSE_RUN = Pose::Id::RUN;
    static constexpr Pose POSE_EAT = Pose::Id::EAT;
    static constexpr Pose POSE_STOP = Pose::Id::STOP;
    static constexpr Pose POSE_SLEEP = Pose::Id::SLEEP;
    static constexpr uint32_t MOVE_FRAME = 20;
    static constexpr uint32_t EAT_FRAMES = 35;
    static constexpr uint32_t GROW_FRAMES = 15;

    // A sheep on that cell (or none), not registered.
    Sheep(FieldManager& manager, Map* map = nullptr);
    ~Sheep() override;

    // Sets kind, wool, pose and direction (a word that is no sheep pose reads as "none"); a pose "eat"
    // comes back grown and standing. The first
    // decision comes 11 to 21 updates later (random start of the counter).
    void initialize(uint32_t no, bool isGrown, std::string_view pose, std::string_view direction);
    // initialize from the record, then its cell (a cell outside the grid leaves none), target and holder.
    // Neither registers the sheep nor joins a pasture.
    void initFromSheepData(const SheepData& data);
    // The save record: the current cell (during a step the one being left), the target or -1.
    SheepData toSheepData() const;
    // The record's ten save values.
    system::SaveList toSheepDataArray() const;

    // One frame: the meal countdowns, update, then the view at x, y advanced with the draw flag.
    void playLoop(bool draw = true);
    // The per-frame rule: requested pose, step, decision gate and decision.
    void update();
    // Tries to arm the step ahead; a forced cell keeps the sheep facing its mark.
    bool selectNextPosition();
    // Starts a meal facing the tuft's cell; ignored while moving, grown or already eating.
    void eating(const Map& grassTile);
    // Ends a meal: standing now, woolly 15 frames later.
    void growUp();
    // Faces the given direction, if any, then turns at random.
    void changeDirection(std::string_view dir = "none");
    // Loses the wool and the target.
    void shear();
    // Requests the walking or the stopped pose for the next update.
    void walk() { nextPose = POSE_WALK; }
    void stop() { nextPose = POSE_STOP; }
    // Visibility, passed to the view at once.
    void hide();
    void show();
    // Starts the view's landing animation.
    void landOn();
    // Tells the view the variety and the pose (forced).
    void refreshObj();
    void changeVariety();
    // Tells the view pose, direction and wool when they changed since the last time, or with force.
    // Runs on most frames, so the check that nothing changed is inline.
    void refreshPose(bool force = false) {
        if (force || pose != sentPose || !sameWord(direction, sentDirection)) sendPose();
    }

    bool isMovablePosition(const Map& tile) const override;
    // The end of a step, then the arrival hook of the new cell.
    void moveFinished() override;
    // The mover's moveMap, then the view at the new position.
    void moveMap(Map& newMap) override;
    // Drops hooks, view and countdowns.
    void dispose() override;

    // The kind's variety text; empty without the sheep master.
    const std::string& variety() const;
    std::string_view currentDirection() const { return direction; }
    // Not moving, not grown and not eating.
    bool canEat() const { return !isMoving() && !isGrown && pose != POSE_EAT; }
    bool isVisible() const { return visible; }
    int32_t decisionCounter() const { return counter; }

private:
    // The fields read every frame come first, so that a frame touches few cache lines of each sheep.
    lib::delay::FrameCountdown mealCountdown;
    lib::delay::FrameCountdown growCountdown;
    int32_t counter = 0;

public:
    Pose pose = POSE_NONE;
    Pose nextPose = POSE_NONE;
    std::shared_ptr<IFSheepView> mcObj;
    uint32_t no = 0;
    bool isGrown = false;
    Area* area = nullptr;
    uint32_t locationNo = 0;
    bool isRemoved = false;
    // Given by the field when it makes the sheep; what a SheepHandle names.
    uint64_t serial = 0;
    std::function<void(Sheep&)> growUpFinishedCallback;

private:
    void decide();
    // The first enterable direction towards the target, never the way back; the facing when none.
    std::string_view directionToTarget() const;
    // The cell behind holds a sheep that faces the same way.
    bool isPushedFromBehind() const;
    void finishGrowing();
    void sendPose();

    Map* previousDecisionMap = nullptr;
    Pose sentPose = POSE_NONE;
    std::string_view sentDirection = DIRECTION::NONE;
    bool visible = true;
};

}  // namespace tovinka::data
