#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/ClipCommon.h"
#include "scenes/CaptureGame/Stages/BaseBackground.h"
#include "scenes/Common/Sheep.h"
#include "scenes/Common/SheepLinks.h"

namespace tovinka::scenes::CaptureGame {

// The capture area's playing field: ten sheep walking before the area's background. It chooses each
// sheep's level and kind from the capture level and the sheep already on stage, keeps them on screen,
// shows the chosen info icon, takes caught sheep off and brings each back later from a screen edge.
class Stage : public common::ClipCommon {
public:
    static constexpr uint32_t SHOW_NONE = 1;
    static constexpr uint32_t SHOW_RANK = 2;
    static constexpr uint32_t SHOW_SALES = 3;
    static constexpr uint32_t SHOW_LEVEL = 4;
    static constexpr size_t SHEEP_COUNT = 10;
    static constexpr uint32_t RE_POP_INTERVAL = 60;
    static constexpr uint32_t GOD_SHEEP_AREA = 21;
    static constexpr double WALK_SPEED = 2;
    static constexpr double DASH_SPEED = 6;
    static constexpr double SCREEN_WIDTH = 640;
    static constexpr double RE_POP_LEFT_X = -100;
    static constexpr double RE_POP_RIGHT_X = 740;
    static constexpr uint32_t ESCAPE_FROM_TOOL_FRAMES = 40;

    explicit Stage(const Common::SheepLinks& links);

    // Fills the ten slots, sets the drawing order and puts the area's background in place.
    void initialize(uint32_t areaNo, uint32_t popSheepMinNo, uint32_t popSheepMaxNo,
                    bool sheepPoseRandomChange = true);
    // One frame: the return of a taken sheep, the sheep, the background.
    void playLoop();
    // Moves the background's front objects down by the layout offset.
    void adjustUI(int32_t adjY);
    // Takes a stage sheep off to wait for its return; a sheep not on stage is left alone. By value: the
    // caller may pass an element of sheepList, which the removal shifts.
    void removeSheep(std::shared_ptr<Common::Sheep> sheep);
    void removeSheepList(const std::vector<std::shared_ptr<Common::Sheep>>& list);
    // The distinct kinds on stage, in stage order.
    std::vector<uint32_t> appearingSheepNos() const;
    void refreshNewStatus();
    void refreshLevelIcon(uint32_t bonus);
    // Sheep lower on screen are drawn over those above them.
    void sortSheepIndex();
    void changeRandomSheepPose();
    // Stage sheep within the held tool's capture area that it could miss (level above the capture
    // level plus the bonus) flee; netted sheep are left alone.
    void escapeFromHeldTool(const platform::DisplayObject& captureArea, uint32_t bonus);
    bool isNewSheep(uint32_t kind) const;
    // A new background of the area's class; none outside 1 to 21.
    static std::shared_ptr<Stages::BaseBackground> getBackground(uint32_t areaNo);
    void dispose() override;

    uint32_t areaNo = 0;
    uint32_t popSheepMinNo = 1;
    uint32_t popSheepMaxNo = 1;
    std::shared_ptr<Stages::BaseBackground> background;
    uint32_t infoMode = SHOW_NONE;
    uint32_t toolBonusLevel = 0;
    bool isExistsBonusSheep = false;
    std::vector<std::shared_ptr<platform::DisplayObject>> objList;
    std::vector<std::shared_ptr<Common::Sheep>> sheepList;
    std::vector<std::shared_ptr<Common::Sheep>> waitingSheepList;
    uint32_t sheepRePopInterval = 0;

    const std::shared_ptr<platform::MovieClip>& sheepLayer() const { return sheepLayer_; }
    const std::shared_ptr<platform::DisplayObject>& movableRangeShape() const { return movableRangeShape_; }

    // Kind and level choice (public for the scene's tests of the population).
    uint32_t decideSheepNoFromCaptureLevel(bool forInit = false);
    uint32_t decideSheepLevelFromCaptureLevel(bool forInit);

private:
    void getSheepObjs();
    void replaceObjsToSheep();
    void rePopSheepPlayLoop();
    void placeBackground();
    void moveSheep(Common::Sheep& sheep, const platform::Rect& range) const;
    void showInfoIcon(Common::Sheep& sheep) const;
    // The area's kinds of a level, without kinds lacking a master row.
    std::vector<uint32_t> kindsOfLevel(uint32_t level) const;

    Common::SheepLinks links;
    std::shared_ptr<platform::MovieClip> sheepLayer_;
    std::shared_ptr<platform::DisplayObject> movableRangeShape_;
    std::shared_ptr<platform::DisplayObject> bgDummy;
};

}  // namespace tovinka::scenes::CaptureGame
