#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/MovingFieldObject.h"
#include "data/Pose.h"
#include "data/SameWord.h"
#include "data/WoolData.h"
#include "system/SaveValue.h"

namespace tovinka {
class Pro;
}

namespace tovinka::data {

class IFWoolView;

// A wool, ball or product token on its way from a shearing shed to a cash tile. It follows one-way
// and forced tiles, heads for its target when it has one and otherwise keeps its heading; the
// facilities take it in and put it out changed. Tokens are never destroyed: a sold one is parked
// (`isReusable`) until the field hands it out again.
class Wool : public MovingFieldObject {
public:
    static constexpr Pose POSE_NONE = Pose::Id::NONE;
    static constexpr Pose POSE_STOP = Pose::Id::STOP;
    static constexpr Pose POSE_STAY = Pose::Id::STAY;
    static constexpr Pose POSE_WALK = Pose::Id::WALK;
    static constexpr Pose POSE_WALK_ACT = Pose::Id::WALK_ACTION;
    static constexpr Pose POSE_SHOW = Pose::Id::SHOW;
    static constexpr Pose POSE_HIDE = Pose::Id::HIDE;
    static constexpr uint32_t MOVE_FRAME = 12;

    // A view offset from the token's tile point during a jump or a crossing, one per frame.
    struct Offset {
        double x;
        double y;
    };
    static const std::array<Offset, 38> TRAMPOLINE_PATH;
    static const std::array<Offset, 66> BRIDGE_PATH;

    // Kind 1, raw wool, pose "stop"; not registered on the tile.
    explicit Wool(FieldManager& manager, Map* map = nullptr);
    ~Wool() override;

    // Readies the token for a new journey: walking right, no target, nothing processed.
    void initialize(uint32_t sheepNo, std::string_view productType, bool isFinishedProduct);
    // Readies it from a save record: kind, product, pose, direction, tile and target. The caller
    // registers it and fires the tile's arrival.
    void initFromWoolData(const WoolData& data);
    // The save record, in the field order of WoolData.
    system::SaveList toWoolDataArray() const;

    // One frame: the view to the token's position, the view's frame, then the token's rule.
    void playLoop(bool draw = true);
    void update();

    void changeProduct(std::string_view productType, bool isFinished = true);
    // Records the workshop, level and grade of the step that just finished, for the price.
    void processed(uint32_t factoryNo, uint32_t level, uint32_t grade);
    // Request "walk" for the next update.
    void show();
    void walk();
    // Requests "hide" and drops the target and any armed step.
    void hide();
    // Stands 38 frames on the trampoline, then lands on the given tile.
    void jumpTrampoline(Map* landingMap);
    // Crosses the bridge in 66 frames, then stands on the given tile.
    void crossBridge(Map* endMap);
    // Back to the pool: reusable, pose "none" at once, no target, no step, no pending request.
    void unused();

    // The price at a cash tile: the kind's sales value, the landmark bonus, the open workshops and the
    // rate of the workshop that processed the token at the level and grade it had then. A token whose
    // product no workshop makes is priced unprocessed, with a log line.
    double sales(const Pro& pro) const;
    void showSales(double amount);
    void hideSales();
    // Tells the view the product and, when changed, the pose.
    void refreshObj();

    bool isMovablePosition(const Map& tile) const override;
    void moveFinished() override;

    // The sprite, set by the field while views are attached.
    void setView(std::shared_ptr<IFWoolView> view);
    IFWoolView* view() const { return mcObj.get(); }
    bool hasView() const { return mcObj != nullptr; }
    // Drops the sprite (the field takes it off the layer first).
    std::shared_ptr<IFWoolView> takeView();

private:
    // The fields read every frame come first, so that a frame touches few cache lines of each token.
    std::shared_ptr<IFWoolView> mcObj;
    Pose nextPose = POSE_NONE;
    bool jumping = false;
    bool crossing = false;

public:
    bool isReusable = false;
    Pose pose = POSE_STOP;
    uint32_t sheepNo = 1;
    std::string productType{"wool"};
    bool isFinishedProduct = true;
    int32_t processedFactoryNo = -1;
    int32_t processedFactoryLevel = -1;
    int32_t processedFactoryGrade = -1;
    uint32_t factoryNo = 0;

    bool isJumping() const { return jumping; }
    // Its pose lets it step on (it is neither stopped, nor hidden, nor in a jump or crossing).
    bool takesSteps() const {
        return pose != POSE_NONE && pose != POSE_STOP && pose != POSE_WALK_ACT && pose != POSE_HIDE;
    }
    bool isCrossingBridge() const { return crossing; }
    // A pose word of this class for a text (a saved one); unknown texts read as "stay".
    static Pose poseWord(std::string_view text);
    // A product code that a workshop makes; any product code of the road (wool and ball too).
    static bool isWorkshopProduct(std::string_view code);
    static bool isKnownProduct(std::string_view code);

private:
    // Steps 5 to 12 of the frame rule: after the armed step, the next decision.
    void decide();
    // The direction toward the target, rows first, right before left; the facing when none holds.
    std::string_view directionToTarget() const;
    void arm(Map* next);
    // Runs on most frames, so the check that nothing changed is inline.
    void refreshPose(bool force = false) {
        if (force || pose != sentPose || !sameWord(direction, sentDirection)) sendPose();
    }
    void sendPose();
    // One frame of a jump or a crossing; lands at the end.
    void advanceAction();

    Pose sentPose = POSE_NONE;
    std::string_view sentDirection = "none";
    std::string_view previousDirection = "none";
    uint32_t actionMoveFrame = 0;
    // Where a jump or crossing ends; the token stays registered on its start tile until then.
    Map* actionMap = nullptr;
};

}  // namespace tovinka::data
