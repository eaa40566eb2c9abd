/*
 * Checks the vehicles of the mining pasture to the frame: when an elevator closes its gate, goes
 * down and puts riders out, and how the ferris wheel carries its passengers in groups of five.
 * MiningRig runs one elevator and the wheel on a bare grid, with the shared delays ticked twice
 * per frame, so the expected numbers are frames and not ticks. The last two tests use a full farm
 * and check that the pasture ticks its delays the same way, connects its cells to the vehicles and
 * attaches clips by level.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DIRECTION.h"
#include "data/FieldManager.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/MiningArea.h"
#include "data/MiningAreaElevator.h"
#include "data/MiningAreaFerrisWheel.h"
#include "data/Sheep.h"
#include "data/Wool.h"
#include "lib/delay/DelayProvider.h"
#include "support/FakeFieldViews.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;
using testing::FakeVehicleClip;
using testing::FieldWorld;

// An elevator and the ferris wheel on a small open grid: the elevator boards on (1, 1), passes (1, 2)
// and hides on (1, 3), and puts out on (3, 1); the wheel puts out on (5, 1). Each frame ticks the shared
// delays twice, then runs the wheel and the elevator, as the mining pasture does; arrivals come after.
class MiningRig {
public:
    MiningRig()
        : field(world.useGrid(std::vector<std::string>(7, std::string(8, '.')))),
          elevator(field, delays, Codes::ELEVATOR_1, "滑車1", &world.at(1, 1), &world.at(3, 1),
                   {&world.at(1, 1), &world.at(1, 3), &world.at(1, 2)}),
          wheel(field, delays, Codes::FERRIS_WHEEL, "観覧車", &world.at(5, 1)) {}

    void frame() {
        ++frames;
        // The delays are ticked ahead of the vehicles, so one that runs out now takes effect in
        // the same frame. Changing this order would shift the expected frames.
        delays.playLoop();
        delays.playLoop();
        wheel.playLoop();
        elevator.playLoop();
    }
    Sheep& sheepOn(int32_t v, int32_t h) {
        auto sheep = std::make_unique<Sheep>(field, &world.at(v, h));
        sheep->initialize(1, true, Sheep::POSE_STAY, DIRECTION::RIGHT);
        sheep->serial = nextSerial++;
        sheep->addToMap();
        // The field takes ownership of the sheep. The returned reference stays valid when the list
        // grows, because only the pointers move.
        field.allSheep.push_back(std::move(sheep));
        return *field.allSheep.back();
    }
    // A sheep boards the elevator and at once reaches its hiding cell.
    Sheep& boardElevator() {
        Sheep& sheep = sheepOn(1, 1);
        // The walk to the hiding cell is skipped by calling both steps at once, so boarding takes
        // no frames and the timing starts at 0.
        elevator.entry(sheep);
        elevator.entered(sheep);
        return sheep;
    }
    Sheep& enterWheel() {
        Sheep& sheep = sheepOn(6, 6);
        wheel.entry(sheep);
        wheel.entered(sheep);
        return sheep;
    }
    // A sheep put out on the cell walks off it at once.
    bool takeOutputFrom(Map& tile) {
        auto* sheep = static_cast<Sheep*>(tile.getObject(FieldObject::SHEEP));
        if (!sheep) return false;
        sheep->removeFromMap();
        return true;
    }

    // World and delays come before the elevator and the wheel, which are built with references to
    // them and must be destroyed first.
    FieldWorld world;
    FieldManager& field;
    lib::delay::DelayProvider delays;
    MiningAreaElevator elevator;
    MiningAreaFerrisWheel wheel;
    int frames = 0;
    uint64_t nextSerial = 1;
};

TEST(MiningPastureTest, AnElevatorsCycleRunsOnTheDoubleTick) {
    struct Case {
        const char* name;
        int riders;
        int outputBusyUntil;  // the output cell holds a sheep until this frame
        int gateCloses, goesDown;
        std::vector<int> outputs;
        int gateOpens;
    };
    // The cases share one pattern: the first rider comes out 43 frames after the way down begins,
    // the others follow 26 frames apart, and the gate opens 43 frames after the last. For two
    // riders that is 62 + 43 = 105, 105 + 26 = 131 and 131 + 43 = 174. In the last case the second
    // rider is held until 140, and the gate opens at 183.
    const std::vector<Case> cases = {
        {"one rider", 1, 0, 61, 62, {105}, 148},
        {"two riders leave 26 frames apart", 2, 0, 61, 62, {105, 131}, 174},
        {"five riders close the gate on the fifth boarding", 5, 0, 0, 1, {44, 70, 96, 122, 148}, 191},
        {"a busy output cell holds the next rider until it is free", 2, 140, 61, 62, {105, 140}, 183},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiningRig rig;
        bool full = false;
        for (int i = 0; i < c.riders; ++i) full = rig.boardElevator().locationNo == Codes::ELEVATOR_1 && rig.elevator.isFull();
        EXPECT_EQ(full, c.riders == 5);
        // The fifth boarding closes the gate before any frame is played, which is recorded as
        // frame 0. With fewer riders the elevator is still open here.
        int gateCloses = rig.elevator.phase == MiningAreaElevator::PHASE_WAITING ? 0 : -1;
        int goesDown = -1, gateOpens = -1;
        std::vector<int> outputs;
        Sheep* blocker = nullptr;
        for (int t = 1; t <= 400 && gateOpens < 0; ++t) {
            // The first rider has left the cell on frame 105, so the blocker can take it for the
            // next one. It is removed just before frame 140 is played, and the rider comes out in
            // that frame instead of 131.
            if (c.outputBusyUntil && t == 106) blocker = &rig.sheepOn(3, 1);
            if (blocker && t == c.outputBusyUntil) blocker->removeFromMap();
            // The phase is read before and after the frame, so a change is noted once, in the
            // frame where it happens.
            const uint32_t before = rig.elevator.phase;
            rig.frame();
            const uint32_t phase = rig.elevator.phase;
            if (phase == MiningAreaElevator::PHASE_WAITING && before != phase) gateCloses = t;
            if (phase == MiningAreaElevator::PHASE_DOWN && before != phase) goesDown = t;
            if (phase == MiningAreaElevator::PHASE_ENTRY && before != phase) gateOpens = t;
            // The blocker itself must not be taken for a rider. Without a blocker this compares
            // with nullptr, so an empty cell is passed over.
            if (rig.world.at(3, 1).getObject(FieldObject::SHEEP) != blocker && rig.takeOutputFrom(rig.world.at(3, 1)))
                outputs.push_back(t);
            EXPECT_EQ(rig.world.at(1, 1).contains(FieldObject::WALL),
                      phase != MiningAreaElevator::PHASE_ENTRY)
                << "the gate is closed from waiting to the end of the way up, frame " << t;
        }
        EXPECT_EQ(gateCloses, c.gateCloses);
        EXPECT_EQ(goesDown, c.goesDown);
        EXPECT_EQ(outputs, c.outputs);
        EXPECT_EQ(gateOpens, c.gateOpens);
        EXPECT_EQ(rig.elevator.sheepCount(), 0u);
        // A rider that has been put out must no longer carry the elevator's number.
        for (const auto& sheep : rig.field.allSheep) {
            EXPECT_EQ(sheep->locationNo, 0u);
        }
    }
}

TEST(MiningPastureTest, ALaterOutputPhasePutsItsFirstRiderOutOnItsEleventhFrame) {
    MiningRig rig;
    rig.boardElevator();
    while (rig.elevator.phase != MiningAreaElevator::PHASE_UP) rig.frame();
    // The first rider is left on the output cell until the way up begins, then cleared so that it
    // cannot hold back the second.
    rig.takeOutputFrom(rig.world.at(3, 1));
    while (rig.elevator.phase != MiningAreaElevator::PHASE_ENTRY) rig.frame();
    rig.boardElevator();
    while (rig.elevator.phase != MiningAreaElevator::PHASE_OUTPUT) rig.frame();
    int out = -1;
    for (int t = 1; t <= 30 && out < 0; ++t) {
        rig.frame();
        // The output phase began in the frame before this loop, and that one counts as the first.
        // A rider seen at t = 10 therefore came out on the eleventh.
        if (rig.takeOutputFrom(rig.world.at(3, 1))) out = t + 1;
    }
    EXPECT_EQ(out, 11) << "counting the frame the phase began as the first";
}

TEST(MiningPastureTest, TheFerrisWheelTurnsPerFivePassengersAndClosesOnlyWhenItStandsOpened) {
    MiningRig rig;
    FakeVehicleClip front, back;
    rig.wheel.setClip(&front, &back);
    EXPECT_EQ(front.current, "init");
    EXPECT_EQ(back.current, "closed");
    // Eleven passengers need three turns of five, five and one, and even that many do not make the
    // wheel full.
    for (int i = 0; i < 11; ++i) rig.enterWheel();
    EXPECT_FALSE(rig.wheel.isFull());
    std::vector<int> outputs, rolls;
    int waiting = -1, entry = -1;
    for (int t = 1; t <= 700 && entry < 0; ++t) {
        const uint32_t before = rig.wheel.phase;
        rig.frame();
        if (rig.wheel.phase == MiningAreaFerrisWheel::PHASE_ROLLING && before != rig.wheel.phase) rolls.push_back(t);
        if (rig.wheel.phase == MiningAreaFerrisWheel::PHASE_WAITING && before != rig.wheel.phase) waiting = t;
        if (rig.wheel.phase == MiningAreaFerrisWheel::PHASE_ENTRY && before != rig.wheel.phase) entry = t;
        if (rig.takeOutputFrom(rig.world.at(5, 1))) outputs.push_back(t);
    }
    // The first turn starts at 61 and puts out its first passenger at 61 + 70 = 131, the rest 26
    // frames apart. The next turn starts as the fifth leaves, at 235. The later turns need 80
    // frames to their first output, 235 + 80 = 315, as the back clip now has to close first.
    EXPECT_EQ(rolls, (std::vector<int>{61, 235, 419}));
    EXPECT_EQ(outputs, (std::vector<int>{131, 157, 183, 209, 235, 315, 341, 367, 393, 419, 499}));
    EXPECT_EQ(waiting, 499);
    // The wheel accepts passengers again 20 frames after the last one has left.
    EXPECT_EQ(entry, 519);
    EXPECT_EQ(back.plays, (std::vector<std::string>{"open", "close", "open", "close", "open"}))
        << "no close at the first turn: the clip stood closed";
    // The roll number runs on through the three turns and starts again at 0 after 2.
    EXPECT_EQ(front.plays, (std::vector<std::string>{"roll0", "roll1", "roll2", "roll0", "roll1", "roll2"}));
}

TEST(MiningPastureTest, TheWheelChecksEverySixtyOneFramesAndTurnsWithoutClipsLeavingTheRollIndex) {
    MiningRig rig;
    // The empty wheel makes a check on frame 61, and the passenger enters after frame 71. The next
    // check is due on frame 122, which is 51 frames later.
    for (int t = 1; t <= 71; ++t) rig.frame();
    rig.enterWheel();
    int rolling = -1;
    for (int t = 1; t <= 100 && rolling < 0; ++t) {
        rig.frame();
        if (rig.wheel.phase == MiningAreaFerrisWheel::PHASE_ROLLING) rolling = t;
    }
    EXPECT_EQ(rolling, 51) << "an arrival 10 frames after a check waits for the next one";
    while (rig.wheel.phase != MiningAreaFerrisWheel::PHASE_ENTRY) rig.frame();
    // The turn completes by the delays alone, and the roll index does not advance when there is no
    // clip to play.
    EXPECT_EQ(rig.wheel.rollIndex, 0);
    EXPECT_EQ(rig.wheel.sheepCount(), 0u);
}

TEST(MiningPastureTest, ThePastureTicksItsDelaysTwiceAndWiresItsCellsToTheVehicles) {
    FieldWorld world;
    FieldManager& field = world.startNewGame();
    world.pro->updateAreaLevel(Codes::MINING_AREA, 1);
    field.updateArea(Codes::MINING_AREA);
    auto& area = static_cast<MiningArea&>(*field.miningArea);
    for (uint32_t ticks : {40u, 60u, 85u}) {
        int fired = -1, frame = 0;
        // The delay stores the number of the frame it fires in. Two ticks per frame give half the
        // ticks, rounded up: 40 fires on frame 20, and 85 on frame 43.
        area.delayProvider.newDelay(ticks, [&] { fired = frame; });
        for (frame = 1; frame <= 60 && fired < 0; ++frame) field.playLoop();
        EXPECT_EQ(fired, static_cast<int>((ticks + 1) / 2)) << ticks << " ticks";
    }
    // Relies on the vehicle codes running without a gap from the first elevator to the ferris
    // wheel.
    for (uint32_t no = Codes::ELEVATOR_1; no <= Codes::FERRIS_WHEEL; ++no) EXPECT_NE(field.getGimmickFromNo(no), nullptr);

    // A ball on the jump cell leaps the wall onto the landing cell.
    Wool& ball = field.getReusableWool();
    ball.initialize(1, Codes::PRODUCT_BALL, true);
    // Both the move and its end are carried out at once, so the ball counts as arrived and the
    // next frame can start the jump.
    ball.moveMapAndMoveFinished(*area.jumpPoint);
    field.playLoop();
    EXPECT_TRUE(ball.isJumping());
    for (int frame = 0; frame < 40; ++frame) field.playLoop();
    EXPECT_FALSE(ball.isJumping());
    EXPECT_NE(ball.registeredMap(), area.jumpPoint);

    // A sheep leaving a tunnel enters the wheel at once and is off the grid.
    Sheep* sheep = field.addSheep(1, true);
    ASSERT_NE(sheep, nullptr);
    sheep->moveMap(*area.tunnelPoints[0][1]);
    // The arrival hook alone does the boarding: no frame is played between this call and the
    // checks.
    area.tunnelPoints[0][1]->arrived(sheep);
    EXPECT_EQ(sheep->locationNo, Codes::FERRIS_WHEEL);
    EXPECT_FALSE(sheep->isVisible());
    EXPECT_EQ(area.tunnelPoints[0][1]->getObject(FieldObject::SHEEP), nullptr);
}

TEST(MiningPastureTest, OnlyTheOpenLevelsElevatorsGetClipsAndARaisedLevelAttachesTheNext) {
    FieldWorld world;
    FieldManager& field = world.startNewGame();
    world.pro->updateAreaLevel(Codes::MINING_AREA, 1);
    field.updateArea(Codes::MINING_AREA);
    testing::FakeFieldView view;
    field.setClips(view, &view, view);
    auto& area = static_cast<MiningArea&>(*field.miningArea);
    EXPECT_TRUE(area.ferrisWheel->hasClip);
    EXPECT_TRUE(area.elevators[0]->hasClip);
    EXPECT_FALSE(area.elevators[1]->hasClip);
    EXPECT_EQ(view.backs[2].vehicles["elevator1"].current, "opened");
    // The level is raised while the view is attached, so updateArea has to give elevators 2 and 3
    // their clips without another setClips. The fourth stays without one.
    world.pro->updateAreaLevel(Codes::MINING_AREA, 3);
    field.updateArea(Codes::MINING_AREA);
    EXPECT_TRUE(area.elevators[1]->hasClip);
    EXPECT_TRUE(area.elevators[2]->hasClip);
    EXPECT_FALSE(area.elevators[3]->hasClip);
    // Detaching must reach the clips of the wheel and the elevator given at the start.
    field.removeClips();
    EXPECT_FALSE(area.ferrisWheel->hasClip);
    EXPECT_FALSE(area.elevators[0]->hasClip);
}

}  // namespace
}  // namespace tovinka::data
