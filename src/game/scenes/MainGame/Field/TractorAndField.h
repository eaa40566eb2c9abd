#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/ClipCommon.h"

namespace tovinka::scenes::MainGame::Field {

// The tractor landmark's field: a tractor drives an endless serpentine route, mows the ten lines of
// tufts row by row, drops a grass roll after every second row and lets the field grow back after the
// last one. Pure decoration; its owner calls playLoop while it shows.
class TractorAndField : public common::ClipCommon {
public:
    static constexpr uint32_t LINE_COUNT = 10;
    static constexpr uint32_t TUFTS_PER_LINE = 7;
    static constexpr uint32_t CUT_INTERVAL = 13;
    static constexpr uint32_t ROLL_FRAMES = 120;
    static constexpr double ROLL_DISTANCE = 400;
    static constexpr double ROLL_OFFSET = 150;

    enum class EndAction { None, StartMowing, DropGrassRoll, GrowBack };
    struct RouteStep {
        double x;
        double y;
        const char* direction;
        uint32_t frames;
        EndAction end;
    };
    // The 30 steps of one circuit.
    static const std::array<RouteStep, 30>& route();

    TractorAndField();

    // Grade 1 or less: the first tractor, no scarecrow; 2 or more: the second tractor and the scarecrow.
    void changeGrade(uint32_t grade);
    void playLoop();

    uint32_t currentGrade = 0;
    platform::MovieClip* tractor = nullptr;
    uint32_t tractorMoveFrame = 0;
    uint32_t tractorMoveTotalFrame = 0;
    double tractorSrcX = 0;
    double tractorSrcY = 0;
    double tractorDiffX = 0;
    double tractorDiffY = 0;
    std::string tractorDirection;
    EndAction tractorFunc = EndAction::None;
    uint32_t currentCuttingGrassLine = 0;
    uint32_t grassLineIndex = 0;
    uint32_t grassIndex = 0;
    bool isGrassCutting = false;
    uint32_t grassCuttingInterval = 0;
    bool isMovingGrassRoll = false;
    uint32_t grassRollMoveFrame = 0;
    uint32_t grassRollMoveTotalFrame = ROLL_FRAMES;
    double grassRollSrcX = 0;
    double grassRollSrcY = 0;
    int32_t routeIndex = 0;

    // The tuft clips of a line in mowing order (null where the art lacks one).
    const std::array<std::shared_ptr<platform::MovieClip>, TUFTS_PER_LINE>& line(uint32_t index) const {
        return grassList[index];
    }
    // The grass-roll clip (null where the art lacks it).
    platform::MovieClip* grassRoll() const { return grassRollClip.get(); }

private:
    std::shared_ptr<platform::MovieClip> part(const std::string& name);
    void startStep(int32_t index);
    void runEndAction(EndAction action);
    void startMowingNextLine();
    void dropGrassRoll();
    void growBack();

    std::shared_ptr<platform::MovieClip> tractor1;
    std::shared_ptr<platform::MovieClip> tractor2;
    std::shared_ptr<platform::MovieClip> kakashi;
    std::shared_ptr<platform::MovieClip> grassRollClip;
    std::array<std::array<std::shared_ptr<platform::MovieClip>, TUFTS_PER_LINE>, LINE_COUNT> grassList;
    // Where the current step places the tractor; applied to whichever tractor is in use.
    double tractorX = 0;
    double tractorY = 0;
};

}  // namespace tovinka::scenes::MainGame::Field
