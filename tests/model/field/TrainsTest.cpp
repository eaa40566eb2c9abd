/*
 * Drives a single train round the track on a small grid and checks where it stops, who gets a
 * seat, how riders leave at home and how the cars follow one another. TrainRig stands in for the
 * pasture: it owns the delays and steps them before the train, and the tests play the sheep's part
 * by calling entry when one boards and entered when it reaches the hiding cell. Seats are read
 * back through seatAt, where serial 0 marks a free seat, and the counts per car must add up to the
 * train's own. Frame numbers are exact, so they depend on that stepping order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DIRECTION.h"
#include "data/FieldManager.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/Train.h"
#include "data/TrainArea.h"
#include "data/Trains.h"
#include "lib/delay/DelayProvider.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;
using testing::FieldWorld;

// One train on the pasture's track, its platforms and home cells on a small open grid: platform k on
// row k (hide, entry, queue in columns 3, 2, 1), the home cells on rows 5 and 6. Each frame ticks the
// delays, then the train, as the pasture does.
class TrainRig {
public:
    // The members are built in the order they are declared, so the world exists before the field
    // reference, and both the field and the delays before the train that uses them.
    explicit TrainRig(double startX = 158.7, double startY = -2700, std::string_view direction = DIRECTION::DOWN)
        : field(world.useGrid(std::vector<std::string>(8, std::string(12, '.')))),
          train(std::make_shared<Trains>(field, delays, Codes::TRAIN_1, "1号")) {
        for (int32_t k = 0; k < 4; ++k) {
            platforms[k] = {&world.at(k, 3), &world.at(k, 2), &world.at(k, 1)};
            // The entry cells start as walls, which is a closed gate; the train takes the wall
            // away when it stops and puts it back when the gate closes.
            platforms[k][1]->add(FieldObject::WALL);
        }
        for (int32_t row = 0; row < 2; ++row) {
            for (int32_t column = 0; column < 8; ++column) homes[row][column] = &world.at(5 + row, column);
        }
        train->initialize(startX, startY, direction, {-1841.15, -2705, 1999.85, 1166}, platforms, homes);
        train->playAnimation();
        train->startMove();
    }

    void frame() {
        ++frames;
        delays.playLoop();
        train->playLoop();
    }
    // Plays until the condition holds; the frame number, or -1 after the limit.
    int64_t playUntil(const std::function<bool()>& condition, int limit = 5000) {
        // The condition is tested before a frame is played, so one that already holds returns the
        // current number, 0 on a new rig. Callers that ask for more than 0 thus refuse both that
        // and the -1 of a time-out.
        for (int i = 0; i < limit; ++i) {
            if (condition()) return frames;
            frame();
        }
        return condition() ? frames : -1;
    }
    // A sheep of the field standing on the cell (a handle reaches it).
    Sheep& sheepOn(Map& tile, uint32_t kind = 1) {
        auto sheep = std::make_unique<Sheep>(field, &tile);
        sheep->initialize(kind, true, Sheep::POSE_STAY, DIRECTION::RIGHT);
        // Numbering starts at 1, which keeps 0 free to mean an empty seat.
        sheep->serial = nextSerial++;
        sheep->addToMap();
        field.allSheep.push_back(std::move(sheep));
        // The reference stays good while more sheep are added, because the list holds pointers and
        // the sheep themselves do not move.
        return *field.allSheep.back();
    }
    // A sheep steps from the queue onto the entry cell and boards.
    Sheep& board(size_t platform, uint32_t kind = 1) {
        Sheep& sheep = sheepOn(*platforms[platform][1], kind);
        train->entry(sheep);
        return sheep;
    }

    FieldWorld world;
    FieldManager& field;
    lib::delay::DelayProvider delays;
    std::shared_ptr<Trains> train;
    Trains::Platforms platforms{};
    Trains::HomeMaps homes{};
    int64_t frames = 0;
    uint64_t nextSerial = 1;
};

TEST(TrainsTest, AtAPlatformWithSheepTheFirstCarStopsBoardsAndLeavesOnItsTimeOut) {
    // Offsets from the stop: sheep that board (and when they reach the hiding cell), and when the gate
    // closes and the train moves again.
    struct Case {
        const char* name;
        std::vector<int> boardings;  // frames after the stop
        int hiddenAfter;             // frames after its boarding that each sheep leaves the entry cell
        int gateClosesAt;
        int movesAt;
    };
    // The gate closes 61 frames after the stop or the latest boarding, or at once when the car is
    // full. The train starts 11 frames after both the gate is closed and the entry cell is free. A
    // sheep boarding at 5 closes the gate at 66, but it stands there until 105, so the start is at
    // 116 and not at 77.
    const std::vector<Case> cases = {
        {"nobody boards", {}, 0, 61, 72},
        {"one boards and hides at once", {20}, 0, 81, 92},
        {"one boards and stands on the entry cell", {5}, 100, 66, 116},
        {"two board, the time-out counts from the last", {10, 40}, 0, 101, 112},
        {"the fourth fills the car and closes the gate", {2, 4, 6, 8}, 0, 8, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrainRig rig;
        // One sheep in the queue is what makes the train stop. It stays there and does not board,
        // so the final count covers just the sheep of the case.
        rig.sheepOn(*rig.platforms[0][2]);
        const int64_t stop = rig.playUntil([&] { return rig.train->isBoarding(); });
        ASSERT_GT(stop, 0);
        EXPECT_EQ(rig.train->stoppedCar(), rig.train->cars()[0].get()) << "the leading car stops first";
        EXPECT_FALSE(rig.platforms[0][1]->contains(FieldObject::WALL)) << "the gate opens";
        EXPECT_FALSE(rig.train->isMovingTrains());
        std::vector<std::pair<int, Sheep*>> toHide;
        int64_t closed = -1, moved = -1;
        for (int t = 1; t <= 200 && moved < 0; ++t) {
            rig.frame();
            // Boarding comes before hiding in the same pass, so with hiddenAfter 0 a sheep does
            // both in one frame. The gate is looked at last, which lets the fourth boarding at 8
            // show as a gate closed at 8.
            for (int b : c.boardings) {
                if (b == t) toHide.emplace_back(t + c.hiddenAfter, &rig.board(0));
            }
            for (auto& [at, sheep] : toHide) {
                if (at == t && sheep) rig.train->entered(*sheep);
            }
            if (closed < 0 && rig.platforms[0][1]->contains(FieldObject::WALL)) closed = t;
            if (rig.train->isMovingTrains()) moved = t;
        }
        EXPECT_EQ(closed, c.gateClosesAt);
        EXPECT_EQ(moved, c.movesAt);
        EXPECT_EQ(rig.train->sheepCount(), c.boardings.size());
    }
}

TEST(TrainsTest, AFullCarPassesAndTheNextCarStopsWhereSheepStillWait) {
    TrainRig rig;
    rig.sheepOn(*rig.platforms[0][2]);
    ASSERT_GT(rig.playUntil([&] { return rig.train->isBoarding(); }), 0);
    // Four riders fill the leading car, while the sheep on the queue cell is left over as the
    // reason for the next car to stop.
    for (int i = 0; i < 4; ++i) rig.train->entered(rig.board(0, 1 + i));
    EXPECT_TRUE(rig.train->cars()[0]->isFull());
    ASSERT_GT(rig.playUntil([&] { return rig.train->isMovingTrains(); }), 0);
    ASSERT_GT(rig.playUntil([&] { return rig.train->isBoarding(); }), 0);
    EXPECT_EQ(rig.train->stoppedCar(), rig.train->cars()[1].get());
    EXPECT_EQ(rig.train->lastPassingPoint, "");
    // Seat s of car c sits in slot [s / 2][2c + s % 2].
    EXPECT_NE(rig.train->seatAt(0, 0).serial, 0u);
    EXPECT_NE(rig.train->seatAt(0, 1).serial, 0u);
    EXPECT_NE(rig.train->seatAt(1, 0).serial, 0u);
    EXPECT_NE(rig.train->seatAt(1, 1).serial, 0u);
    // Slot [0][2] is seat 0 of the second car, which has stopped but not yet taken anyone.
    EXPECT_EQ(rig.train->seatAt(0, 2).serial, 0u);
}

TEST(TrainsTest, AtHomeEverySeatGoesToItsOwnCellAndTheTrainLeavesFortyFramesAfterTheyAreClear) {
    TrainRig rig;
    std::vector<Sheep*> riders;
    for (uint32_t i = 0; i < 6; ++i) {
        // Row 7 lies clear of the platforms and the home cells, so the sheep's starting places do
        // not disturb either.
        Sheep& sheep = rig.sheepOn(rig.world.at(7, static_cast<int32_t>(i)), 1 + i);
        rig.train->entry(sheep, true);
        rig.train->entered(sheep, true);
        riders.push_back(&sheep);
    }
    EXPECT_EQ(rig.train->cars()[0]->sheepCount, 4u) << "a restored sheep takes the first free seat";
    EXPECT_EQ(rig.train->cars()[1]->sheepCount, 2u);
    const int64_t home = rig.playUntil([&] { return rig.train->isUnloading(); }, 20000);
    ASSERT_GT(home, 0);
    EXPECT_EQ(rig.train->sheepCount(), 0u);
    for (const auto& car : rig.train->cars()) EXPECT_EQ(car->sheepCount, 0u);
    // Car 0 seats 0 to 3 and car 1 seats 0 and 1.
    const std::vector<std::pair<int, int>> cells = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}, {0, 3}};
    for (size_t i = 0; i < riders.size(); ++i) {
        EXPECT_EQ(riders[i]->map, rig.homes[cells[i].first][cells[i].second]) << "rider " << i;
        EXPECT_TRUE(riders[i]->isVisible());
        EXPECT_EQ(riders[i]->locationNo, 0u);
    }
    for (int t = 1; t <= 30; ++t) rig.frame();
    EXPECT_FALSE(rig.train->isMovingTrains()) << "it waits while the home cells are busy";
    // Leaving the grid is what frees the home cells, since nothing else in the rig would walk the
    // sheep away.
    for (Sheep* sheep : riders) sheep->removeFromMap();
    int moved = -1;
    for (int t = 1; t <= 60 && moved < 0; ++t) {
        rig.frame();
        if (rig.train->isMovingTrains()) moved = t;
    }
    EXPECT_EQ(moved, 41) << "the first frame sees the cells clear, the start comes 40 frames later";
}

TEST(TrainsTest, AnEmptyTrainPassesHomeAndEveryCarRunsBehindTheOneAheadAfterACorner) {
    TrainRig rig;
    const Train& lead = *rig.train->cars()[0];
    const Train& second = *rig.train->cars()[1];
    bool stopped = false;
    int corners = 0;
    // Round the whole track once: down the right side, along the bottom, up the left, along the top.
    for (int t = 0; t < 1000 && corners < 4; ++t) {
        const std::string_view before = second.direction;
        rig.frame();
        stopped = stopped || !rig.train->isMovingTrains();
        // The distance is measured in the frame in which the second car turns, when both cars are
        // on the same side of the track again.
        if (second.direction != before) {
            const double gap = Trains::TRAINS_SPACE - rig.train->speed();
            const double dx = lead.x() - second.x(), dy = lead.y() - second.y();
            // The offset is projected on the direction of travel, with y growing downwards, so a
            // positive value means that the lead car is ahead.
            const double along = second.direction == DIRECTION::LEFT    ? -dx
                                 : second.direction == DIRECTION::RIGHT ? dx
                                 : second.direction == DIRECTION::UP    ? -dy
                                                                        : dy;
            EXPECT_DOUBLE_EQ(along, gap) << "frame " << t << " turning " << second.direction;
            ++corners;
        }
    }
    EXPECT_EQ(corners, 4);
    EXPECT_FALSE(stopped) << "no sheep, no stop: platforms and home are passed";
    EXPECT_EQ(rig.train->lastPassingPoint, std::string(TrainArea::TUNNEL_2));
}

TEST(TrainsTest, EverySheepIsSeatedOrRefusedAndARemoveFreesItsOwnSeat) {
    TrainRig rig;
    std::vector<Sheep*> seated;
    for (uint32_t i = 0; i < Trains::SHEEP_MAX; ++i) {
        Sheep& sheep = rig.sheepOn(rig.world.at(7, static_cast<int32_t>(i % 12)), 1 + i % 10);
        sheep.removeFromMap();
        // The result tells whether the train is full after the call, not whether this sheep got a
        // seat: the last seated sheep gets true, and so does the late one that is refused.
        EXPECT_EQ(rig.train->entry(sheep, true), i + 1 == Trains::SHEEP_MAX);
        seated.push_back(&sheep);
    }
    Sheep& late = rig.sheepOn(*rig.platforms[0][1]);
    EXPECT_TRUE(rig.train->entry(late));
    EXPECT_EQ(rig.train->sheepCount(), Trains::SHEEP_MAX) << "a sheep without a seat is not counted";
    EXPECT_EQ(late.locationNo, 0u);
    rig.train->entered(late);
    EXPECT_TRUE(late.isVisible()) << "it stays where it stands";
    EXPECT_EQ(late.map->getObject(FieldObject::SHEEP), &late);

    // Two seated sheep of the same kind: removing one frees its own seat, whatever kind the seat records.
    rig.train->remove(*seated[5]);
    // Sheep 5 has seat 1 of car 1, since seats are filled four to a car. That is slot [0][3], and
    // the car drops from 4 to 3.
    EXPECT_EQ(rig.train->sheepCount(), Trains::SHEEP_MAX - 1);
    EXPECT_EQ(rig.train->cars()[1]->sheepCount, 3u);
    EXPECT_EQ(rig.train->seatAt(0, 3).serial, 0u);
    rig.train->remove(late);
    EXPECT_EQ(rig.train->sheepCount(), Trains::SHEEP_MAX - 1) << "a sheep without a seat frees nothing";
    // The cars keep their own counts beside the train's total, so a remove that changed just one
    // of them would show here.
    uint32_t inCars = 0;
    for (const auto& car : rig.train->cars()) inCars += car->sheepCount;
    EXPECT_EQ(inCars, rig.train->sheepCount());
    Sheep& next = rig.sheepOn(rig.world.at(7, 11));
    rig.train->entry(next, true);
    EXPECT_EQ(rig.train->seatAt(0, 3), rig.field.handleOf(next)) << "the freed seat is taken again";
}

}  // namespace
}  // namespace tovinka::data
