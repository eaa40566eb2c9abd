/*
 * Checks what the farm's vehicles show once a view is attached to the farm model, and that
 * detaching takes it away again. A test first opens a farm with openFarm, then attaches the view,
 * drives the model objects directly and compares the bitmaps in their nodes with those of the
 * picture library. Further tests lay points of the map and of the routes over the drawn roads,
 * rails and rings, and step through the labels of the mine and airship clips. The last one runs
 * the same farm with and without views and expects equal saves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldViewFixture.h"
#include "data/AirshipArea.h"
#include "data/Boat.h"
#include "data/BoatArea.h"
#include "data/ETrain.h"
#include "data/FieldMapData.h"
#include "data/FieldObject.h"
#include "data/IFTrainPictures.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "data/SheepData.h"
#include "data/Train.h"
#include "data/TrainArea.h"
#include "data/Trains.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace tovinka::testing {
namespace {

using data::Master::Master;

// A farm with every pasture open at the given level, no sheep but the riders a test restores, and the
// farm view attached the way the farm scene attaches it.
class VehicleViewsTest : public FieldViewFixture {
protected:
    // Riders and pasture levels are put in place before the FieldManager is built and initialized,
    // so that it starts from them. Each call replaces world->field, which ends the life of the
    // areas, trains and boats a test has taken references to.
    data::FieldManager& openFarm(int32_t level, const std::vector<data::SheepData>& riders = {}) {
        world->pro->initialize();
        // With no riders given, the empty list replaces whatever sheep the set-up has put there.
        world->pro->sheepLists().replace(SheepLists::Place::LoadedField, riders);
        for (const auto& row : world->pro->facilities().areaLevelData()) world->pro->updateAreaLevel(row.no, level);
        world->field = std::make_unique<data::FieldManager>(*world->pro);
        world->field->initialize();
        return *world->field;
    }
    // A restored rider of the vehicle, of the kind, saved on an open cell of the pasture.
    static data::SheepData rider(uint32_t kind, uint32_t areaNo, uint32_t vehicleNo) {
        // The last two fields tie the sheep to its pasture and its vehicle; they are what makes
        // the farm seat it instead of leaving it on the cell.
        return {kind, true, "stop", "left", 10, 40, -1, -1, areaNo, vehicleNo};
    }
    // The cast is unchecked and relies on the train pasture standing at index 1 of the area list.
    data::TrainArea& trainArea() { return static_cast<data::TrainArea&>(*world->field->areaList[1]); }
    data::BoatArea& boatArea() { return *world->field->boatArea; }
    data::AirshipArea& airshipArea() { return *world->field->airshipArea; }
    platform::DisplayObjectContainer& clipOf(const std::string& name) {
        // The view called field here is the one from the fixture, not the model in world->field.
        // The name has to belong to one of its children, because the result is dereferenced
        // without a test.
        return static_cast<platform::DisplayObjectContainer&>(*field->getChildByName(name));
    }
    // What a vehicle node shows: the pixels of its bitmap, or null when it holds none.
    static std::shared_ptr<platform::BitmapData> shown(const platform::Sprite& node) {
        // A node without children and a node whose first child is no bitmap both give null, so an
        // expected null means that no picture is shown. Children after the first are not looked
        // at.
        if (node.numChildren() == 0) return nullptr;
        const auto* bitmap = dynamic_cast<const platform::Bitmap*>(node.getChildAt(0).get());
        return bitmap ? bitmap->bitmapData() : nullptr;
    }
    // Where the middle of a node's picture stands in the node, and whether it is the middle of the box
    // the seat points are laid out for.
    static ::testing::AssertionResult iconMiddleIsTheSeatsMiddle(const platform::Sprite& node) {
        // The node must already hold a bitmap as its first child, so the tests compare the icon
        // before they call this. The middle is taken in the node's own coordinates, so a node
        // mirrored with scaleX -1 gives the same result. If the box were 50 wide, an icon 40 wide
        // would have to stand at x = 5, as 5 + 20 = 25.
        const auto& bitmap = *node.getChildAt(0);
        const auto& data = *static_cast<const platform::Bitmap&>(bitmap).bitmapData();
        const double x = bitmap.x() + data.width() / 2.0, y = bitmap.y() + data.height() / 2.0;
        const double* box = data::IFTrainPictures::SEAT_BOX;
        if (x == box[0] / 2 && y == box[1] / 2) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the icon's middle stands at " << x << ", " << y;
    }
    std::shared_ptr<platform::BitmapData> iconOf(uint32_t kind, const std::string& direction) {
        // The expectations compare shared pointers, so they hold only if the node shows the very
        // same pixel object as the library returns, not merely an equal picture.
        return pixels(bitmaps->getSheepIcon(sheep->variety(kind), direction));
    }
    std::shared_ptr<platform::BitmapData> pictureOf(const std::string& linkage) {
        return pixels(bitmaps->getBitmapData(linkage));
    }
};

// One heading with the body picture expected for it. The mirrored flag is about the seat nodes,
// not the body: the left-facing boat has a body picture of its own and still mirrors its seats.
struct Heading {
    const char* direction;
    const char* body;
    bool mirrored;
};

TEST_F(VehicleViewsTest, ATrainCarShowsItsBodyForEachHeadingAndItsRidersIconsAndLeavesNothingAtDetach) {
    constexpr uint32_t kind = 12;
    openFarm(4, {rider(kind, Master::TRAIN_AREA, Master::TRAIN_1)});
    data::Trains& train = *trainArea().trains1;
    // The seat is checked before the view is attached, so a failure here points to the restoring
    // of the rider and not to the drawing.
    ASSERT_EQ(train.sheepCount(), 1u) << "the restored rider is seated";
    attach(*world->field);
    ASSERT_EQ(train.parent(), &clipOf("trainAreaBack")) << "the trains ride on the train pasture's back clip";
    data::Train& car = *train.cars()[0];
    const uint32_t seat = 0;
    ASSERT_EQ(car.sheepNoList[seat], static_cast<int32_t>(kind));
    // The train has no left picture of its own: facing left it shows the same pixels as facing
    // right. The icon, in contrast, is looked up for the heading itself.
    for (const Heading& h : std::vector<Heading>{{"up", "IMG_TRAIN_UP", false},
                                                 {"down", "IMG_TRAIN_DOWN", false},
                                                 {"right", "IMG_TRAIN_RIGHT", false},
                                                 {"left", "IMG_TRAIN_RIGHT", true}}) {
        car.changeDirection(h.direction);
        const auto body = shown(*car.bodyNode());
        ASSERT_TRUE(body) << h.direction;
        EXPECT_GT(body->width(), 1) << h.direction;
        EXPECT_EQ(body, pictureOf(h.body)) << h.direction;
        EXPECT_EQ(shown(*car.seatNode(seat)), iconOf(kind, h.direction)) << h.direction;
        EXPECT_TRUE(iconMiddleIsTheSeatsMiddle(*car.seatNode(seat))) << h.direction;
        EXPECT_TRUE(car.seatNode(seat)->visible()) << h.direction;
        EXPECT_EQ(car.seatNode(seat)->scaleX(), h.mirrored ? -1 : 1) << h.direction;
        EXPECT_FALSE(car.seatNode(1)->visible()) << "an empty seat shows nothing";
    }

    world->field->removeClips();
    EXPECT_EQ(train.parent(), nullptr);
    // The nodes themselves outlive the detach; what has to go is the bitmap inside them, in the
    // empty seats as well.
    for (const auto& each : train.cars()) {
        EXPECT_EQ(each->bodyNode()->numChildren(), 0);
        for (uint32_t s = 0; s < data::Train::SEAT_COUNT; ++s) EXPECT_EQ(each->seatNode(s)->numChildren(), 0);
    }
}

TEST_F(VehicleViewsTest, ASeatIsRedrawnWhenItsRiderLeavesAndOnRefresh) {
    constexpr uint32_t kind = 30;
    openFarm(4, {rider(kind, Master::TRAIN_AREA, Master::TRAIN_2)});
    data::Trains& train = *trainArea().trains2;
    attach(*world->field);
    data::Train& car = *train.cars()[0];
    ASSERT_EQ(shown(*car.seatNode(0)), iconOf(kind, std::string(car.direction)));
    data::Sheep* seated = world->field->sheepFrom(train.seatAt(0, 0));
    ASSERT_NE(seated, nullptr);
    // Nothing redraws the car between this call and the checks below, so the removal itself has to
    // clear the seat.
    world->field->removeSheep(*seated);
    EXPECT_FALSE(car.seatNode(0)->visible());
    EXPECT_EQ(shown(*car.seatNode(0)), nullptr) << "the left seat shows no icon";
    // Seat 1 is given sheep 7 but stays without an icon until refresh draws the seats from the
    // list.
    car.addSheepPos(7, 1);
    EXPECT_EQ(shown(*car.seatNode(1)), nullptr) << "a boarding sheep shows only once it is inside";
    train.refresh();
    EXPECT_EQ(shown(*car.seatNode(1)), iconOf(7, std::string(car.direction)));
}

TEST_F(VehicleViewsTest, ABoatShowsItsBodyForEachHeadingAndItsRidersIconMirroredFacingLeft) {
    constexpr uint32_t kind = 44;
    openFarm(4, {rider(kind, Master::BOAT_AREA, Master::BOAT_1)});
    data::Boat& boat = boatArea().boat(1);
    ASSERT_EQ(boat.sheepCount(), 1u);
    attach(*world->field);
    ASSERT_NE(boat.parent(), nullptr);
    // A boat sits one level deeper than a train: its parent is a layer inside the clip, not the
    // clip itself.
    EXPECT_EQ(boat.parent()->parent(), &clipOf("boatAreaBack")) << "boats lie in the boat back clip's layer";
    for (const Heading& h : std::vector<Heading>{{"up", "IMG_BOAT_UP", false},
                                                 {"down", "IMG_BOAT_DOWN", false},
                                                 {"right", "IMG_BOAT_RIGHT", false},
                                                 {"left", "IMG_BOAT_LEFT", true}}) {
        boat.changeDirection(h.direction);
        EXPECT_EQ(shown(*boat.bodyNode()), pictureOf(h.body)) << h.direction;
        EXPECT_GT(shown(*boat.bodyNode())->width(), 1) << h.direction;
        EXPECT_EQ(shown(*boat.seatNode(0)), iconOf(kind, h.direction)) << h.direction;
        EXPECT_TRUE(iconMiddleIsTheSeatsMiddle(*boat.seatNode(0))) << h.direction;
        EXPECT_EQ(boat.seatNode(0)->scaleX(), h.mirrored ? -1 : 1) << h.direction;
    }
    world->field->removeClips();
    // Boats are numbered from 1, so the last number is BOAT_COUNT itself.
    for (uint32_t number = 1; number <= data::BoatArea::BOAT_COUNT; ++number) {
        data::Boat& each = boatArea().boat(number);
        EXPECT_EQ(each.parent(), nullptr) << number;
        EXPECT_EQ(each.bodyNode()->numChildren(), 0) << number;
        for (uint32_t s = 0; s < data::Boat::SEAT_COUNT; ++s) EXPECT_EQ(each.seatNode(s)->numChildren(), 0);
    }
}

TEST_F(VehicleViewsTest, TheBoatsShowOnlyFromTheLevelThatBringsThem) {
    openFarm(1);
    attach(*world->field);
    platform::DisplayObjectContainer& layer = *boatArea().boat(1).parent();
    // Counting the layer's children also shows that the layer holds nothing besides the boats.
    EXPECT_EQ(layer.numChildren(), 3) << "boats 1 to 3 from level 1";
    EXPECT_EQ(boatArea().boat(4).parent(), nullptr);
    EXPECT_EQ(shown(*boatArea().boat(4).bodyNode()), nullptr);
}

TEST_F(VehicleViewsTest, TheElectricTrainShowsAFrameOfItsPhasesAnimation) {
    openFarm(4);
    data::ETrain& eTrain = *trainArea().eTrain;
    attach(*world->field);
    EXPECT_EQ(eTrain.parent(), &clipOf("trainAreaBack"));
    struct Case {
        uint32_t phase;
        const data::AnimationFrameListPtr& frames;
    };
    // The phases stand in the order of one round trip, so the train can be driven on from one case
    // to the next without being reset. Both stretches of each journey share the running animation.
    for (const Case& c : std::vector<Case>{{data::ETrain::PHASE_OPEN_P, animations->eTrainOpen()},
                                           {data::ETrain::PHASE_CLOSE_P, animations->eTrainClose()},
                                           {data::ETrain::PHASE_MOVE_P_TO_T, animations->eTrainRun()},
                                           {data::ETrain::PHASE_MOVE_T_TO_D, animations->eTrainRun()},
                                           {data::ETrain::PHASE_OPEN_D, animations->eTrainOpen()},
                                           {data::ETrain::PHASE_CLOSE_D, animations->eTrainClose()},
                                           {data::ETrain::PHASE_MOVE_D_TO_T, animations->eTrainRun()}}) {
        // The limit of 2000 steps turns a phase that is not reached into a failed assertion
        // instead of an endless loop.
        for (int guard = 0; eTrain.phase != c.phase && guard < 2000; ++guard) {
            // Nothing is loaded or unloaded here: the stops end at once.
            if (eTrain.phase == data::ETrain::PHASE_PICKUP || eTrain.phase == data::ETrain::PHASE_DROP) {
                eTrain.nextPhase();
            } else {
                eTrain.playLoop();
            }
        }
        ASSERT_EQ(eTrain.phase, c.phase);
        // One more step inside the phase gives the train the chance to show a picture of it before
        // the node is read.
        eTrain.playLoop();
        const auto& inner = static_cast<const platform::Sprite&>(*eTrain.getChildAt(0));
        const auto picture = shown(inner);
        ASSERT_TRUE(picture) << c.phase;
        EXPECT_EQ(picture, pixels(eTrain.picture())) << c.phase;
        bool fromList = false;
        // A match with any frame of the list will do, so the test does not depend on how far the
        // animation has run.
        for (const data::AnimationData& frame : *c.frames) fromList = fromList || pixels(frame.bitmapData) == picture;
        EXPECT_TRUE(fromList) << "phase " << c.phase << " shows a frame of its own animation";
        // The bitmap hangs from its top left corner, so a picture 120 wide has to stand at x =
        // -60.
        EXPECT_DOUBLE_EQ(inner.getChildAt(0)->x(), -picture->width() / 2.0) << "the picture is centred";
    }
    world->field->removeClips();
    EXPECT_EQ(eTrain.parent(), nullptr);
    // The inner sprite remains a child of the train after the detach and only loses its bitmap.
    EXPECT_EQ(static_cast<const platform::Sprite&>(*eTrain.getChildAt(0)).numChildren(), 0);
}

TEST_F(VehicleViewsTest, AReattachedElectricTrainShowsItsPhaseAtOnce) {
    openFarm(4);
    data::ETrain& eTrain = *trainArea().eTrain;
    // The model is driven here with no view attached, so the train is already under way when the
    // view comes.
    while (eTrain.phase != data::ETrain::PHASE_MOVE_P_TO_T) {
        if (eTrain.phase == data::ETrain::PHASE_PICKUP) eTrain.nextPhase();
        eTrain.playLoop();
    }
    attach(*world->field);
    const auto& inner = static_cast<const platform::Sprite&>(*eTrain.getChildAt(0));
    // There is no playLoop after attach, so the picture has to come from the attaching itself.
    EXPECT_TRUE(shown(inner));
    EXPECT_TRUE(eTrain.isAnimating()) << "a running train keeps its running animation going";
}

// Whether some child of the holder covers the point (in the holder's own coordinates).
bool covered(const platform::DisplayObjectContainer& holder, platform::Point at, const std::string& prefix) {
    for (int i = 0; i < holder.numChildren(); ++i) {
        const auto part = holder.getChildAt(i);
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // test for the prefix: with "rail", a part called "rail3" passes and "woolLine" does not.
        if (part->name().rfind(prefix, 0) != 0) continue;
        // The test uses the part's bounding rectangle, so a point in an empty corner of a part
        // counts as covered too.
        if (part->getBounds(&holder).contains(at.x, at.y)) return true;
    }
    return false;
}

TEST_F(VehicleViewsTest, TheRoadsLieUnderEveryRoutedCellAndTheVehiclesRoutes) {
    openFarm(4);
    attach(*world->field);
    auto& roads = clipOf("roads");
    auto& sheepLayer = clipOf("sheepLayer");
    int forced = 0;
    for (int32_t v = 0; v < data::FieldMapData::MAP_ROWS; ++v) {
        for (int32_t h = 0; h < data::FieldMapData::MAP_COLUMNS; ++h) {
            // Only cells with the FORCE bit need a road; the other attributes of the cell play no
            // part.
            if (!(data::FieldMapData::ALL_MAP_ATTRIBUTES[v][h] & data::FieldObject::FORCE)) continue;
            ++forced;
            // Cells are 50 points square, and v counts rows while h counts columns: cell v = 2, h
            // = 3 has its middle at x = 175, y = 125. That point belongs to the sheep layer, so it
            // goes through global coordinates into those of the roads.
            const platform::Point centre = roads.globalToLocal(sheepLayer.localToGlobal({h * 50.0 + 25, v * 50.0 + 25}));
            EXPECT_TRUE(covered(roads, centre, "road")) << "no road under cell " << v << "," << h;
        }
    }
    // Without this count the loop would also pass if the bit matched no cell at all.
    EXPECT_GT(forced, 500);
    auto& trainBack = clipOf("trainAreaBack");
    for (const data::Train* car : {trainArea().trains1->cars()[0].get(), trainArea().trains2->cars()[0].get()}) {
        EXPECT_TRUE(covered(trainBack, {car->x(), car->y()}, "rail")) << "a car's start lies on the rails";
    }
    // The two ends of the visible stretch are probed. The 1 taken off here, and added on the other
    // line, keeps the probe one point away from the tunnel's own position.
    for (double x : {data::ETrain::PICKUP_X, data::ETrain::TUNNEL_P_X - 1}) {
        EXPECT_TRUE(covered(trainBack, {x, data::ETrain::LINE_P_Y}, "woolLine")) << x;
    }
    for (double x : {data::ETrain::TUNNEL_D_X + 1, data::ETrain::DROP_X}) {
        EXPECT_TRUE(covered(trainBack, {x, data::ETrain::LINE_D_Y}, "woolLine")) << x;
    }
    // The same conversion from cell to point as above, but into a clip of the caller's choice:
    // cell 8, 62 has its middle at x = 3125, y = 425 in the sheep layer.
    const auto inClip = [&sheepLayer](const platform::DisplayObjectContainer& clip, int32_t v, int32_t h) {
        return clip.globalToLocal(sheepLayer.localToGlobal({h * 50.0 + 25, v * 50.0 + 25}));
    };
    // The cars stop over their platforms' hide cells: the clip's rails run across them.
    for (const auto& [v, h] : {std::pair{8, 62}, std::pair{8, 22}, std::pair{17, 62}, std::pair{17, 22}}) {
        EXPECT_TRUE(covered(trainBack, inClip(trainBack, v, h), "rail")) << "platform cell " << v << "," << h;
    }
    auto& boatBack = clipOf("boatAreaBack");
    // Route points are used as they stand, as coordinates of the boat clip, whereas the stop cells
    // further down are map cells and need converting.
    for (const data::Boat::RouteRow& row : boatArea().boatRoute) {
        EXPECT_TRUE(covered(boatBack, {row.x, row.y}, "ring")) << "the ring holds the route point " << row.x << "," << row.y;
    }
    // The boats moor beside their boarding cells and the landing.
    for (const auto& [v, h] : {std::pair{98, 46}, std::pair{98, 76}, std::pair{108, 76}, std::pair{108, 46}, std::pair{87, 43}}) {
        EXPECT_TRUE(covered(boatBack, inClip(boatBack, v, h), "ring")) << "boat stop cell " << v << "," << h;
    }
}

// The labels to try on the front and back clip of one mine vehicle. The label expected on the back
// right after attaching is kept apart because the elevators start opened and the ferris wheel
// closed.
struct Part {
    const char* name;
    std::vector<const char*> frontLabels;
    std::vector<const char*> backLabels;
    const char* backAtAttach;
};

TEST_F(VehicleViewsTest, TheMineVehiclesShowEveryLabelTheyDrive) {
    openFarm(4);
    attach(*world->field);
    auto& front = clipOf("miningAreaFront");
    auto& back = clipOf("miningAreaBack");
    for (const Part& p : std::vector<Part>{
             {"elevator1", {"init", "down", "up"}, {"opened", "close", "open"}, "opened"},
             {"elevator2", {"init", "down", "up"}, {"opened", "close", "open"}, "opened"},
             {"elevator3", {"init", "down", "up"}, {"opened", "close", "open"}, "opened"},
             {"elevator4", {"init", "down", "up"}, {"opened", "close", "open"}, "opened"},
             {"ferrisWheel", {"init", "roll0", "roll1", "roll2"}, {"closed", "opened", "close", "open"}, "closed"}}) {
        auto* frontPart = dynamic_cast<platform::MovieClip*>(front.getChildByName(p.name).get());
        auto* backPart = dynamic_cast<platform::MovieClip*>(back.getChildByName(p.name).get());
        // A missing child and a child that is no MovieClip both end up as null, so this one check
        // covers both before the pointers are used.
        ASSERT_TRUE(frontPart && backPart) << p.name;
        EXPECT_EQ(frontPart->currentLabel(), "init") << p.name;
        EXPECT_EQ(backPart->currentLabel(), p.backAtAttach) << p.name;
        for (const auto& [part, labels] :
             {std::pair{frontPart, p.frontLabels}, std::pair{backPart, p.backLabels}}) {
            for (const char* label : labels) {
                part->gotoAndStop(label);
                EXPECT_EQ(part->currentLabel(), label) << p.name;
                // The label alone would also pass on a frame with nothing drawn; a width above 0
                // shows that the frame has content.
                EXPECT_GT(part->getBounds(part).width, 0) << p.name << " " << label;
            }
        }
    }
}

TEST_F(VehicleViewsTest, TheAirshipsClipsJoinTheirPasturesLayersWithEveryGateStateAndLeaveAtDetach) {
    openFarm(4);
    attach(*world->field);
    auto& front = clipOf("airshipAreaFront");
    auto& back = clipOf("airshipAreaBack");
    // Each gate is paired with a flag for the clip that holds it: true for the front clip, false
    // for the back one.
    struct Ship {
        const data::AirshipFlight* flight;
        std::vector<std::pair<bool, const char*>> gates;
    };
    std::vector<Ship> ships;
    for (uint32_t n = 1; n <= 4; ++n) ships.push_back({&airshipArea().airship(n).flight, {{true, "centerGate"}, {false, "frontGate"}}});
    // The wool airship has both of its gates on the back clip, unlike the four numbered ones,
    // which carry the centre gate in front.
    ships.push_back({&airshipArea().airshipForWool->flight, {{false, "frontGate"}, {false, "rearGate"}}});
    for (const Ship& ship : ships) {
        ASSERT_TRUE(ship.flight->mcBack->parent() == &back);
        // The front clip may lie in either layer, but the back clip must lie in the back one.
        ASSERT_TRUE(ship.flight->mcFront->parent() == &front || ship.flight->mcFront->parent() == &back);
        auto body = ship.flight->mcFront->getChildAs<platform::MovieClip>("body");
        ASSERT_TRUE(body);
        EXPECT_GT(body->getBounds(body.get()).width, 0);
        for (const auto& [onFront, name] : ship.gates) {
            auto gate = (onFront ? ship.flight->mcFront : ship.flight->mcBack)->getChildAs<platform::MovieClip>(name);
            ASSERT_TRUE(gate) << name;
            for (const char* label : {"opened", "close", "closed", "open"}) {
                gate->gotoAndStop(label);
                EXPECT_EQ(gate->currentLabel(), label) << name;
                EXPECT_GT(gate->getBounds(gate.get()).width, 0) << name << " " << label;
            }
        }
    }
    world->field->removeClips();
    for (const Ship& ship : ships) {
        // The flight keeps hold of its clips after the detach, so they can still be asked for
        // their parent.
        EXPECT_EQ(ship.flight->mcBack->parent(), nullptr);
        EXPECT_EQ(ship.flight->mcFront->parent(), nullptr);
    }
}

TEST_F(VehicleViewsTest, ViewsComingAndGoingMidRouteLeaveTheFarmAsItRunsWithoutThem) {
    // One seed, one farm run twice: without views, then with views attached and detached while the
    // vehicles are on their way.
    const auto run = [this](FieldWorld& w, bool withViews) {
        // Both runs draw from the same shared generator, so it is seeded anew for each. If a view
        // drew a number from it, the later numbers would shift and the two saves could differ.
        platform::Random::instance().seed(11);
        w.pro->initialize();
        w.pro->sheepLists().clear(SheepLists::Place::LoadedField);
        for (const auto& row : w.pro->facilities().areaLevelData()) w.pro->updateAreaLevel(row.no, 4);
        w.field = std::make_unique<data::FieldManager>(*w.pro);
        w.field->initialize();
        for (data::Area* area : w.field->areaList) {
            // The kinds stay within 1 to 130: area 3 with i = 2 gives 1 + 25 % 130 = 26. The
            // twelve values of i * 11 span only 121, so no kind comes twice within an area.
            for (uint32_t i = 0; i < 12; ++i) w.field->addSheep(1 + (i * 11 + area->areaNo) % 130, true, false, 0);
        }
        for (int round = 0; round < 6; ++round) {
            // Rounds 0, 2 and 4 run with views. The last round runs without, so the farm is saved
            // with the views already gone.
            const bool attached = withViews && round % 2 == 0;
            if (attached) attach(*w.field);
            // The rounds last 170, 207, 244 … 355 frames, so views come and go at uneven intervals
            // and not at one fixed beat of the vehicles.
            for (int frame = 0; frame < 170 + 37 * round; ++frame) {
                w.pro->everyFrameCallback();
                w.field->playLoop();
            }
            if (attached) w.field->removeClips();
        }
        return w.save();
    };
    FieldWorld plain(11);
    const FieldWorld::SavedField without = run(plain, false);
    const FieldWorld::SavedField with = run(*world, true);
    // Two empty saves would be equal as well, so the comparison counts only if there are sheep in
    // them.
    EXPECT_FALSE(without.sheep.empty());
    EXPECT_EQ(without, with);
}

}  // namespace
}  // namespace tovinka::testing
