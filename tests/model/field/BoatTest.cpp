/*
 * Puts a farm at a chosen boat pasture level and checks how boats circle the ring of stops, queue
 * behind one another, board sheep and land them at HOME. BoatWorld owns the farm; most tests
 * advance it with field.playLoop and count frames, while the handler test calls a route row's
 * arrived function directly. Sheep come from boatSheep when they belong to the pasture, or from
 * world.placeSheep when they only have to occupy a cell. The last tests attach fake views and look
 * at layers, pictures and the planned site board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "data/Boat.h"
#include "data/BoatArea.h"
#include "data/BoatPoint.h"
#include "data/FieldManager.h"
#include "data/FirstArea.h"
#include "data/IFTrainPictures.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/Wool.h"
#include "platform/display/DisplayObjectContainer.h"
#include "support/FakeFieldViews.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;
using testing::FieldWorld;

// A new farm whose boat pasture is at the given level (-1: closed), without sheep.
struct BoatWorld {
    explicit BoatWorld(int32_t level) : field(world.startNewGame(false)), area(*field.boatArea) {
        // Levels below 1 unlock nothing, so -1 leaves the pasture as the new game made it. Boats
        // exist and move even then, which the lap test relies on.
        if (level >= 1) field.unlockFacility(Codes::BOAT_AREA, static_cast<uint32_t>(level));
    }

    // A grown sheep of the boat pasture (the first pasture is filled first).
    Sheep& boatSheep() {
        while (field.firstArea->sheepCount() < field.firstArea->capacity) field.addSheep(1, false);
        Sheep* sheep = field.addSheep(3, true);
        EXPECT_EQ(sheep->area, &area);
        return *sheep;
    }
    // Steps the sheep onto boarding place k's entry cell and fires its arrival there.
    void arriveAtEntry(Sheep& sheep, uint32_t k) {
        // Boarding places are numbered from 1 as in ENTRY_1, while the cell lists start at 0, so
        // place 1 is boatEntryPoints[0].
        Map& entry = *area.boatEntryPoints[k - 1];
        // The sheep has to be on the cell before the arrival fires, since moveMap alone is not
        // relied on to run the arrival hook.
        sheep.moveMap(entry);
        entry.arrived(&sheep);
    }
    // Frames until the boat leaves the route row it is at; -1 when it has not within the limit.
    int framesUntilLeaving(const Boat& boat, int limit = 2000) {
        // Leaving is seen as a change of route row, not of position. The result counts the
        // playLoop calls made here, so a boat that moves on during the first call gives 1.
        const uint32_t row = boat.routeIndex();
        for (int frame = 1; frame <= limit; ++frame) {
            field.playLoop();
            if (boat.routeIndex() != row) return frame;
        }
        return -1;
    }
    void play(int frames) {
        for (int i = 0; i < frames; ++i) field.playLoop();
    }

    // Members are built in this order whatever the initializer list says: field is taken from
    // world and area from field, so world has to stay first.
    FieldWorld world;
    FieldManager& field;
    BoatArea& area;
};

BoatPoint* stopNamed(BoatArea& area, const std::string& name) {
    for (BoatPoint* point : area.boatPointList) {
        if (point->name == name) return point;
    }
    // A name that is not in the pasture's list gives nullptr, so callers pass names of existing
    // stops.
    return nullptr;
}

TEST(BoatTest, TheRingPlacesEachBoatInServiceOnTheFirstFreeStopBehindTheFirstBoardingPlace) {
    // Boat number, the stop it holds, the stop whose position it starts from.
    const std::vector<std::vector<std::string>> placements = {
        {"HOME", "ENTRY_1"},  {"ENTRY_1", "ENTRY_4"}, {"ENTRY_4", "WAIT_9"}, {"WAIT_9", "WAIT_8"},
        {"WAIT_8", "WAIT_7"}, {"WAIT_7", "ENTRY_3"},  {"ENTRY_3", "ENTRY_2"}, {"ENTRY_2", "WAIT_6"}};
    // Level -1 has the same three boats as level 1. Further boats enter service with the higher
    // levels: a fourth at 2, the fifth and sixth at 3, the last two at 4.
    const std::map<int32_t, uint32_t> boatsByLevel = {{-1, 3}, {1, 3}, {2, 4}, {3, 6}, {4, 8}};
    for (const auto& [level, inService] : boatsByLevel) {
        SCOPED_TRACE("level " + std::to_string(level));
        BoatWorld w(level);
        // boatList holds just the boats in service, while area.boat(number) also reaches the
        // others, whose isAvailable must be false.
        ASSERT_EQ(w.area.boatList.size(), inService);
        for (uint32_t number = 1; number <= BoatArea::BOAT_COUNT; ++number) {
            const Boat& boat = w.area.boat(number);
            ASSERT_EQ(boat.isAvailable, number <= inService) << number;
            if (number > inService) continue;
            const BoatPoint* held = stopNamed(w.area, placements[number - 1][0]);
            // A boat starts from the position of the stop that the next boat number holds: boat 1
            // holds HOME but starts at ENTRY_1, which boat 2 holds. It is thus already under way
            // to its own stop.
            const BoatPoint* from = stopNamed(w.area, placements[number - 1][1]);
            EXPECT_EQ(boat.currentBoatPoint, held) << number;
            // Stop and boat point at each other, and both sides must agree, because a held stop is
            // what keeps a following boat back.
            EXPECT_EQ(held->boat, &boat) << number;
            EXPECT_EQ(boat.routeIndex(), static_cast<uint32_t>(held->routeIndex)) << number;
            const Boat::RouteRow& start = w.area.boatRoute[static_cast<size_t>(from->routeIndex)];
            EXPECT_DOUBLE_EQ(boat.x(), start.x) << number;
            EXPECT_DOUBLE_EQ(boat.y(), start.y) << number;
            EXPECT_TRUE(boat.isMoving);
        }
        // The boats ahead and behind follow the ring.
        std::vector<Boat*> order;
        // Follows nextPoint once round from HOME and stops when the next stop would be HOME again.
        // The boats are collected in ring order, which differs from their number order.
        for (BoatPoint* point = &w.area.home;; point = point->nextPoint) {
            if (point->boat) order.push_back(point->boat);
            if (point->nextPoint == &w.area.home) break;
        }
        for (size_t i = 0; i < order.size(); ++i) {
            // The modulo closes the ring: with three boats, index 2 is followed by (2 + 1) % 3 =
            // 0, so the last boat's nextBoat is the first one.
            EXPECT_EQ(order[i]->nextBoat, order[(i + 1) % order.size()]) << order[i]->boatName;
            EXPECT_EQ(order[(i + 1) % order.size()]->previousBoat, order[i]);
        }
        EXPECT_TRUE(w.area.entry1.isEntryPoint);
        // Boarding place k takes part from level k on. The first is in service even while the
        // pasture is closed.
        EXPECT_EQ(w.area.entry2.isEntryPoint, level >= 2);
        EXPECT_EQ(w.area.entry3.isEntryPoint, level >= 3);
        EXPECT_EQ(w.area.entry4.isEntryPoint, level >= 4);
    }
}

TEST(BoatTest, AMoveShowsItsStartOnItsFirstFrameAndAnUnobstructedLapTakesEveryRowPlusOneFrame) {
    BoatWorld w(-1);
    Boat& boat = w.area.boat(1);
    w.play(1);
    EXPECT_DOUBLE_EQ(boat.x(), -697);
    EXPECT_DOUBLE_EQ(boat.y(), 2060);
    // Frame 1 only shows the starting position. After 1 + 19 = 20 frames the boat is still on row
    // 0, and it reaches HOME on frame 21.
    w.play(19);
    EXPECT_EQ(boat.routeIndex(), 0u);
    w.play(1);
    EXPECT_DOUBLE_EQ(boat.x(), -751);
    EXPECT_DOUBLE_EQ(boat.y(), 1525);
    EXPECT_EQ(boat.routeIndex(), 1u) << "an empty boat does not stop at HOME";
    EXPECT_EQ(boat.direction(), "up");
    w.play(1);
    EXPECT_DOUBLE_EQ(boat.y(), 1525) << "a move started in the boat's frame starts on the next one";

    uint32_t frames = 0;
    // A row costs one frame more than its own count, because the first frame of a move just shows
    // its start.
    for (const Boat::RouteRow& row : w.area.boatRoute) frames += row.frames + 1;
    ASSERT_EQ(frames, 506u);
    // From leaving HOME to leaving it again; the boats behind never hold a stop ahead of boat 1.
    int lap = 0;
    for (int frame = 1; frame <= 1000 && lap == 0; ++frame) {
        w.field.playLoop();
        // The boat is already on row 1 and bound for WAIT_1 when the loop begins, so the first 100
        // frames are ignored. One frame was played after it left HOME and before this loop, hence
        // frame + 1.
        if (boat.routeIndex() == 1 && boat.currentBoatPoint == &w.area.wait1 && frame > 100) lap = frame + 1;
    }
    EXPECT_EQ(lap, 506);
}

// One arrival: the boat at a stop, what stands there, and what the stop's handler must answer.
struct HandlerCase {
    // The first group of fields sets the scene and the last three are the expected outcome: stays
    // is the handler's return value, waits is isWaitingOtherBoat, and gateOpens means that the
    // entry cell has lost its WALL bit.
    const char* name;
    int32_t level;
    const char* stop;
    bool sheepOnWaitCell;
    bool nextHeld;
    bool full;
    bool stays;
    bool waits;
    bool gateOpens;
};

// A waiting sheep counts for more than the queue: at a boarding place in service the boat stays
// and opens the gate even when the next stop is held, without being marked as waiting for another
// boat. A full boat ignores the sheep and passes. At a place not yet in service the sheep has no
// effect, and only the next stop decides.
TEST(BoatTest, StopHandlersLetABoatPassWaitForTheBoatAheadOrOpenTheGate) {
    const std::vector<HandlerCase> cases = {
        {"block stop, line clear", 1, "WAIT_3", false, false, false, false, false, false},
        {"block stop, next held", 1, "WAIT_3", false, true, false, true, true, false},
        {"boarding place out of service", 1, "ENTRY_2", true, false, false, false, false, false},
        {"boarding place out of service, next held", 1, "ENTRY_2", true, true, false, true, true, false},
        {"boarding place with nobody waiting", 1, "ENTRY_1", false, false, false, false, false, false},
        {"boarding place with a sheep waiting", 1, "ENTRY_1", true, false, false, true, false, true},
        {"boarding place with a sheep waiting, next held", 1, "ENTRY_1", true, true, false, true, false, true},
        {"full boat at a boarding place", 1, "ENTRY_1", true, false, true, false, false, false},
        {"second place in service at level 2", 2, "ENTRY_2", true, false, false, true, false, true},
        {"empty boat at HOME, WAIT_1 free", 1, "HOME", false, false, false, false, false, false},
        {"empty boat at HOME, WAIT_1 held", 1, "HOME", false, true, false, true, true, false},
    };
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoatWorld w(c.level);
        BoatPoint& stop = *stopNamed(w.area, c.stop);
        Boat& boat = w.area.boat(3);
        std::vector<Sheep*> riders;
        // Five riders fill the boat. They board before the stops are rearranged, through the same
        // restored entry that the landing test uses.
        for (int i = 0; c.full && i < 5; ++i) riders.push_back(&w.boatSheep());
        for (Sheep* rider : riders) boat.entry(*rider, true);
        // Frees the whole ring, so that just the stop under test and, where asked, the one after
        // it are held. The boats' starting places would otherwise decide some cases.
        for (BoatPoint* point : w.area.boatPointList) point->boat = nullptr;
        stop.boat = &boat;
        boat.currentBoatPoint = &stop;
        if (c.nextHeld) stop.nextPoint->boat = &w.area.boat(1);
        std::unique_ptr<Sheep> waiting;
        uint32_t k = 0;
        // Finds the number of the boarding place that this stop is, from 1 upwards. It stays 0 for
        // WAIT stops and HOME, which have neither a wait cell nor a gate to check.
        for (uint32_t i = 1; i <= BoatArea::ENTRY_COUNT; ++i) k = &w.area.entryStop(i) == &stop ? i : k;
        if (c.sheepOnWaitCell && k > 0) {
            Map& cell = *w.area.boatWaitPoints[k - 1];
            waiting = w.world.placeSheep(cell.position.v, cell.position.h);
        }
        const Boat::RouteRow& row = w.area.boatRoute[static_cast<size_t>(stop.routeIndex)];
        ASSERT_TRUE(row.arrived);
        // The handler is called directly, with no frame played, so the result depends only on the
        // scene set above.
        EXPECT_EQ(row.arrived(boat), c.stays);
        EXPECT_EQ(boat.isWaitingOtherBoat, c.waits);
        if (k > 0) {
            EXPECT_EQ(!w.area.boatEntryPoints[k - 1]->contains(FieldObject::WALL), c.gateOpens);
        }
        // The test owns this sheep through the pointer, so it is taken off the grid before the
        // pointer and the world are destroyed.
        if (waiting) waiting->removeFromMap();
    }
    BoatWorld w(1);
    for (size_t row = 0; row < w.area.boatRoute.size(); ++row) {
        const bool isStop = std::any_of(w.area.boatPointList.begin(), w.area.boatPointList.end(),
                                        [row](const BoatPoint* p) { return p->routeIndex == int32_t(row); });
        // A handler on a row without a stop, or a stop without a handler, would break the queue.
        // Both directions are checked by comparing the two facts for each row.
        EXPECT_EQ(static_cast<bool>(w.area.boatRoute[row].arrived), isStop) << "row " << row;
    }
}

TEST(BoatTest, PassengersGoAshoreAtHomeInSeatOrderAndTheBoatLeavesFortyFramesAfterTheLandingClears) {
    BoatWorld w(1);
    Boat& boat = w.area.boat(1);
    Sheep& first = w.boatSheep();
    Sheep& second = w.boatSheep();
    // The true argument marks a passenger as restored, which is why no time-out may start below.
    // Both calls are needed: entry takes the seat, and entered completes the boarding.
    boat.entry(first, true);
    boat.entered(first, true);
    boat.entry(second, true);
    boat.entered(second, true);
    EXPECT_EQ(first.locationNo, Codes::BOAT_1);
    EXPECT_EQ(boat.entryTimeout(), -1) << "a restored passenger starts no time-out";
    EXPECT_FALSE(first.isVisible());

    // A sheep that stands on landing cell 2 holds the boat after its passengers are ashore.
    Map& blocked = *w.area.boatHomePoints[2];
    auto stander = w.world.placeSheep(blocked.position.v, blocked.position.h);
    // Boat 1 reaches HOME on frame 21. Its passengers go ashore within that same frame, seat 0
    // onto landing cell 0 and seat 1 onto cell 1.
    w.play(21);
    ASSERT_TRUE(boat.isArrived);
    EXPECT_EQ(boat.sheepCount(), 0u);
    EXPECT_EQ(first.map, w.area.boatHomePoints[0]);
    EXPECT_EQ(second.map, w.area.boatHomePoints[1]);
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.locationNo, Codes::NONE_LOCATION);
    EXPECT_EQ(first.pose, Sheep::POSE_WALK);
    w.play(300);
    EXPECT_TRUE(boat.isArrived) << "the landing is not clear";
    EXPECT_EQ(boat.routeIndex(), 0u);

    // Removing the stander need not clear the landing at once, because a passenger may still be on
    // it. The loop therefore looks for the first clear frame itself.
    stander->removeFromMap();
    int clearAt = -1;
    for (int frame = 1; frame <= 400; ++frame) {
        const bool clear = std::none_of(w.area.boatHomePoints.begin(), w.area.boatHomePoints.end(),
                                        [](const Map* m) { return m->contains(FieldObject::SHEEP); });
        // The landing is examined before the frame is played, and only the first clear sighting
        // counts. If it is clear ahead of frame 10, the boat has to leave in frame 50.
        if (clear && clearAt < 0) clearAt = frame;
        w.field.playLoop();
        if (boat.routeIndex() != 0) {
            EXPECT_EQ(frame - clearAt, 40) << "checked in the frame after the landing cleared, then 40 more";
            return;
        }
    }
    ADD_FAILURE() << "the boat never left HOME";
}

// Boardings are 30 frames apart, so with four passengers the last comes 90 frames after the first.
// A time-out that was not restarted would have run out at 60 and closed the gate in between.
TEST(BoatTest, BoardingRestartsASixtyFrameTimeOutAndTheFifthPassengerClosesTheGateAtOnce) {
    for (uint32_t passengers : {1u, 4u, 5u}) {
        SCOPED_TRACE(std::to_string(passengers) + " passengers");
        BoatWorld w(1);
        Boat& boat = w.area.boat(2);
        Map& gate = *w.area.boatEntryPoints[0];
        Map& waitCell = *w.area.boatWaitPoints[0];
        // Without a sheep on the wait cell the boat would pass ENTRY_1. Once the gate is open this
        // sheep has done its work and is removed, so the passengers can be counted exactly.
        auto waiting = w.world.placeSheep(waitCell.position.v, waitCell.position.h);
        w.play(41);
        ASSERT_TRUE(boat.isArrived);
        ASSERT_EQ(boat.currentBoatPoint, &w.area.entry1);
        ASSERT_FALSE(gate.contains(FieldObject::WALL)) << "a sheep waits: the gate opens";
        waiting->removeFromMap();
        for (uint32_t i = 0; i < passengers; ++i) {
            Sheep& sheep = w.boatSheep();
            w.arriveAtEntry(sheep, 1);
            EXPECT_EQ(sheep.locationNo, Codes::BOAT_2);
            EXPECT_FALSE(sheep.isVisible());
            EXPECT_FALSE(gate.contains(FieldObject::SHEEP)) << "the passenger is off the grid";
            EXPECT_EQ(boat.seatSheep(i), &sheep);
            if (i + 1 < passengers) w.play(30);
        }
        EXPECT_EQ(gate.contains(FieldObject::WALL), passengers == 5);
        const int leaves = w.framesUntilLeaving(boat);
        // Counted from the last boarding, since no frames are played after it. One or four
        // passengers wait out the time-out and leave after 80 frames; the fifth skips it and the
        // boat leaves after 10.
        EXPECT_EQ(leaves, passengers == 5 ? 10 : 80);

        if (passengers != 5) continue;
        // Boat 2 has left the stop by now with its five passengers. The sixth sheep is tried
        // twice, by asking the boat directly and by arriving at the gate, and must remain an
        // ordinary field sheep both times.
        Sheep& sixth = w.boatSheep();
        EXPECT_FALSE(boat.entry(sixth)) << "a full boat refuses";
        EXPECT_EQ(sixth.locationNo, Codes::NONE_LOCATION);
        EXPECT_EQ(boat.sheepCount(), 5u);
        w.arriveAtEntry(sixth, 1);
        EXPECT_TRUE(sixth.isVisible()) << "a sheep refused at the gate stays on the field";
        EXPECT_EQ(sixth.locationNo, Codes::NONE_LOCATION);
    }
}

TEST(BoatTest, ASheepLeftOnAnEntryCellBoardsTheNextBoatAndARemovedPassengerFreesItsSeat) {
    BoatWorld w(1);
    Boat& boat = w.area.boat(2);
    Sheep& early = w.boatSheep();
    // It arrives while boat 2 is still on its way: not taken, it waits on the entry cell.
    w.arriveAtEntry(early, 1);
    EXPECT_EQ(early.locationNo, Codes::NONE_LOCATION);
    EXPECT_TRUE(early.isVisible());
    // Nobody stands on the wait cell here, so a sheep on the entry cell alone is enough to make
    // the boat stop and take it on frame 41.
    w.play(41);
    EXPECT_EQ(boat.seatSheep(0), &early) << "the arriving boat takes it";
    EXPECT_EQ(boat.entryTimeout(), 1) << "the time-out counts from the boarding in the arrival's frame";

    // Removing a sheep from the field has to empty its seat too, or the boat would keep a pointer
    // to a sheep that is no longer there.
    w.field.removeSheep(early);
    EXPECT_EQ(boat.sheepCount(), 0u);
    EXPECT_EQ(boat.seatSheep(0), nullptr);
}

// Records the pictures asked of it; the model library has no pixels, so it hands out none.
class AskedPictures : public IFTrainPictures {
public:
    lib::PicturePtr picture(const std::string& linkage) override {
        // The request is logged even though no picture is returned, so tests can tell which
        // pictures a redraw asked for. Icons are logged as the sheep number and heading, for
        // example "icon 3 up".
        asked.push_back(linkage);
        return nullptr;
    }
    lib::PicturePtr sheepIcon(uint32_t sheepNo, const std::string& direction) override {
        asked.push_back("icon " + std::to_string(sheepNo) + " " + direction);
        return nullptr;
    }
    void show(platform::Sprite&, const lib::PicturePtr&, Anchor) override {}
    std::vector<std::string> asked;
};

class PictureView : public testing::FakeFieldView {
public:
    // Handing out the recorder makes the boats draw through it once this view is attached.
    IFTrainPictures* trainPictures() override { return &pictures; }
    AskedPictures pictures;
};

TEST(BoatTest, WithViewsTheBoatsJoinTheBackClipByLevelAndPlaceTheirHeadingAndSeats) {
    BoatWorld w(1);
    PictureView view;
    w.field.setClips(view, nullptr, view);
    // The view lists start at 0 and area codes at 1, hence the subtraction.
    platform::DisplayObjectContainer& layer = *view.backs[Codes::BOAT_AREA - 1].layer;
    ASSERT_EQ(layer.numChildren(), 3);
    EXPECT_EQ(layer.getChildAt(0).get(), &w.area.boat(3)) << "each boat goes beneath the ones before it";
    EXPECT_EQ(layer.getChildAt(2).get(), &w.area.boat(1));
    Boat& boat = w.area.boat(1);
    EXPECT_EQ(boat.bodyLinkage, "IMG_BOAT_UP");
    EXPECT_DOUBLE_EQ(boat.bodyNode()->x(), -79.7);
    Sheep& rider = w.boatSheep();
    // Attaching the view has already asked for pictures. Clearing the log leaves just the one icon
    // for this boarding, which also shows that empty seats ask for none.
    view.pictures.asked.clear();
    boat.entry(rider, true);
    boat.entered(rider, true);
    EXPECT_TRUE(boat.seatNode(0)->visible());
    EXPECT_FALSE(boat.seatNode(1)->visible());
    EXPECT_EQ(view.pictures.asked, std::vector<std::string>{"icon 3 up"});

    boat.changeDirection("left");
    EXPECT_EQ(boat.bodyLinkage, "IMG_BOAT_LEFT");
    EXPECT_DOUBLE_EQ(boat.seatNode(0)->x(), -25);
    EXPECT_DOUBLE_EQ(boat.seatNode(0)->scaleX(), -1) << "seats are mirrored facing left";
    EXPECT_EQ(view.pictures.asked.back(), "icon 3 left");
    // Emptying the boat changes the seats but not the drawing, so the icon disappears only with
    // refresh.
    boat.removeAll();
    EXPECT_TRUE(boat.seatNode(0)->visible()) << "the icons stay until the next redraw";
    boat.refresh();
    EXPECT_FALSE(boat.seatNode(0)->visible());

    // The level rises while the view is attached, so the new boat has to join the layer without
    // another setClips.
    w.field.unlockFacility(Codes::BOAT_AREA, 2);
    EXPECT_EQ(layer.numChildren(), 4) << "boat 4 joins with level 2";
    w.field.removeClips();
    EXPECT_EQ(layer.numChildren(), 0);
    view.pictures.asked.clear();
    boat.changeDirection("down");
    EXPECT_TRUE(view.pictures.asked.empty()) << "no pictures without views";
    // The boats go on running without views, so playing on after removeClips must not touch the
    // detached layer.
    w.play(100);
    EXPECT_TRUE(boat.isAvailable);
}

// Not yet unlockable (-1) or unlockable (0): the planned site's board names its own pasture.
TEST(BoatTest, ALockedPasturesBoardNamesItsOwnPasture) {
    for (const int32_t level : {-1, 0}) {
        BoatWorld w(-1);
        // The level is stored first and then applied with updateArea. It is done before setClips,
        // so the view is attached to a pasture already at that level.
        w.world.pro->updateAreaLevel(Codes::BOAT_AREA, level);
        w.field.updateArea(Codes::BOAT_AREA);
        testing::FakeFieldView view;
        w.field.setClips(view, nullptr, view);
        EXPECT_EQ(view.fronts[Codes::BOAT_AREA - 1].plannedSite, "boat_area") << level;
        w.field.removeClips();
    }
}

TEST(BoatTest, AClosedPastureShowsItsPlannedSiteAndItsWoolCrossesTheBridge) {
    BoatWorld w(-1);
    w.world.pro->updateAreaLevel(Codes::BOAT_AREA, 0);
    w.field.updateArea(Codes::BOAT_AREA);
    testing::FakeFieldView view;
    w.field.setClips(view, nullptr, view);
    EXPECT_EQ(view.fronts[Codes::BOAT_AREA - 1].plannedSite, "boat_area");
    EXPECT_EQ(view.backs[Codes::BOAT_AREA - 1].layer->numChildren(), 0) << "closed: the boats run unseen";
    // The view is declared after the world and so is destroyed before it; it is detached while
    // both still exist.
    w.field.removeClips();

    Wool& token = w.field.getReusableWool();
    token.initialize(3, Codes::PRODUCT_WOOL, true);
    // As with a sheep at a boarding place, the token is put on the cell first and the arrival is
    // fired by hand.
    token.moveMap(*w.area.bridgeStartPoint);
    w.area.bridgeStartPoint->arrived(&token);
    EXPECT_TRUE(token.isCrossingBridge());
}

}  // namespace
}  // namespace tovinka::data
