/*
 * Tests the field's pasture, district and mine clips as the art library creates them, driven by
 * levels and landmarks set on Pro. Levels go in through update(), which moves a clip to the frame
 * of that label, and owned landmarks through updateDeco(), which shows parts at their grade and
 * removes covering trees. The remaining tests check what the clips hand out to others: the layer
 * index for boats, the workshop clips by number and step, and the vehicle parts with their labels.
 */
#include <memory>
#include <string>
#include <vector>

#include "FieldViewFixture.h"
#include "Pro.h"
#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/MainGame/Field/AreaBack.h"
#include "scenes/MainGame/Field/AreaFront.h"
#include "scenes/MainGame/Field/BoatAreaBack.h"
#include "scenes/MainGame/Field/FactoryAreaBack.h"
#include "scenes/MainGame/Field/FactoryAreaFront.h"
#include "scenes/MainGame/Field/FactoryClip.h"
#include "scenes/MainGame/Field/TractorAndField.h"
#include "scenes/MainGame/Field/TrainAreaBack.h"
#include "data/IFVehicleClip.h"

namespace tovinka::testing {
namespace {

using namespace scenes::MainGame::Field;
using data::Master::Master;

// Creates a clip and checks that the library built it as the expected class. EXPECT is used
// because googletest's ASSERT macros need a function returning void; after a failed cast the
// result is null.
template <typename T>
std::shared_ptr<T> make(const std::string& symbol) {
    auto clip = std::dynamic_pointer_cast<T>(platform::ArtLibrary::instance().createClip(symbol));
    EXPECT_TRUE(clip) << symbol << " is not made as its class";
    return clip;
}

class FieldClipsTest : public FieldViewFixture {
protected:
    void SetUp() override {
        FieldViewFixture::SetUp();
        world->startNewGame();
    }
    Pro& pro() { return *world->pro; }
};

TEST_F(FieldClipsTest, APastureClipShowsALevelOnceAndLogsItsExactLine) {
    // The levels passed in order, the label shown at the end, and how many level lines those calls
    // log.
    struct Case {
        std::vector<int32_t> updates;
        const char* shown;
        size_t lines;
    };
    // A new clip stands at level0. In {1, 4, 4, 3} the repeated 4 changes nothing, which leaves
    // three lines. In {3, 9} the 9 has no frame, so the clip keeps level3 and logs one level line.
    const Case cases[] = {
        {{0}, "level0", 0},        {{2}, "level2", 1},       {{2, 2}, "level2", 1},
        {{1, 4, 4, 3}, "level3", 3}, {{4, 0}, "level0", 2}, {{5}, "level0", 0},
        {{-1}, "level0", 0},       {{3, 9}, "level3", 1},
    };
    for (const char* member : {"FirstAreaBack", "BoatAreaBack", "AirshipAreaFront"}) {
        const bool isBack = std::string(member).find("Back") != std::string::npos;
        const std::string kind = isBack ? "AreaBack" : "AreaFront";
        for (const Case& c : cases) {
            // A new clip for each case, since a clip remembers its level and would carry it into
            // the next row.
            auto clip = std::dynamic_pointer_cast<AreaClip>(platform::ArtLibrary::instance().createClip(member));
            ASSERT_TRUE(clip);
            // Cleared after the creation, so that only lines caused by the updates below are
            // counted.
            platform::Log::clearHistory();
            for (int32_t level : c.updates) clip->update(level);
            EXPECT_EQ(clip->currentLabel(), c.shown) << member;
            EXPECT_EQ(logLinesContaining(std::string(member) + " ************************************* " + kind +
                                         " Level:"),
                      c.lines)
                << member << " " << c.shown;
        }
    }
    auto clip = make<AreaBack>("TrainAreaBack");
    clip->update(2);
    EXPECT_TRUE(platform::Log::contains("TrainAreaBack ************************************* AreaBack Level:2"));
    clip->update(7);
    EXPECT_TRUE(platform::Log::contains("TrainAreaBack: level 7 has no frame; frame unchanged"));
    // A refused level is not stored either: the field keeps 2, in step with the frame still shown.
    EXPECT_EQ(clip->level, 2);
}

TEST_F(FieldClipsTest, LandmarkPartsFollowOwnershipAndGradeWithTheirThreeExceptions) {
    auto first = make<AreaBack>("FirstAreaBack");
    auto train = make<TrainAreaBack>("TrainAreaBack");
    auto mining = make<AreaBack>("MiningAreaBack");
    auto boatFront = make<AreaFront>("BoatAreaFront");
    auto airship = make<AreaBack>("AirshipAreaBack");
    auto& flower = clipAt(*train, "flower");
    // The trees are held by pointer because updateDeco() detaches them; afterwards their parent is
    // asked for, which a lookup by name could no longer provide.
    auto flowerTree = train->getChildByName("flowerTree1");
    auto tractorTree = train->getChildByName("tractorTree");
    auto windmillTree = mining->getChildByName("windmillTree");
    ASSERT_TRUE(flowerTree && tractorTree && windmillTree && train->tractorAndField);
    // Applies the landmarks to all five clips, because the cases below spread over them.
    const auto all = [&] {
        for (AreaClip* clip : std::initializer_list<AreaClip*>{first.get(), train.get(), mining.get(),
                                                                boatFront.get(), airship.get()})
            clip->updateDeco();
    };
    // First pass with none of the tested landmarks owned: the parts are hidden and the trees still
    // stand.
    all();
    for (const char* part : {"signboard", "well"}) EXPECT_FALSE(clipAt(*first, part).visible()) << part;
    EXPECT_FALSE(flower.visible());
    EXPECT_FALSE(train->tractorAndField->visible());
    EXPECT_FALSE(clipAt(*boatFront, "tree").visible());
    EXPECT_EQ(flowerTree->parent(), train.get());
    EXPECT_EQ(windmillTree->parent(), mining.get());
    EXPECT_TRUE(platform::Log::contains("FirstAreaBack.updateDeco()"));

    struct Case {
        uint32_t decoNo;
        uint32_t grade;
        AreaClip* clip;
        const char* part;
        int frame;
    };
    // The expected frame equals the grade in each row. Both grades occur, so a part stuck on its
    // first frame would be noticed.
    const Case cases[] = {
        {Master::DECO_SIGNBOARD, 1, first.get(), "signboard", 1}, {Master::DECO_WELL, 2, first.get(), "well", 2},
        {Master::DECO_FLOWER, 2, train.get(), "flower", 2},        {Master::DECO_MOLE, 1, mining.get(), "mole", 1},
        {Master::DECO_TREE, 2, boatFront.get(), "tree", 2},        {Master::DECO_BELL, 1, airship.get(), "bell", 1},
        {Master::DECO_CHICKEN, 2, airship.get(), "chicken", 2},
    };
    for (const Case& c : cases) {
        pro().addDecoration(c.decoNo);
        pro().updateDecorationGrade(c.decoNo, c.grade);
    }
    // The tractor and the windmill are kept out of the table. The tractor's grade is read from its
    // own currentGrade and not from a frame, and for the windmill only the removal of its tree is
    // checked.
    pro().addDecoration(Master::DECO_TRACTOR);
    pro().updateDecorationGrade(Master::DECO_TRACTOR, 2);
    pro().addDecoration(Master::DECO_WINDMILL);
    // The second run finds the trees already detached and must leave everything as it is.
    for (int run = 0; run < 2; ++run) {
        all();
        for (const Case& c : cases) {
            auto& part = clipAt(*c.clip, c.part);
            EXPECT_TRUE(part.visible()) << c.part;
            EXPECT_EQ(part.currentFrame(), c.frame) << c.part;
        }
        EXPECT_EQ(flowerTree->parent(), nullptr);
        EXPECT_EQ(tractorTree->parent(), nullptr);
        EXPECT_EQ(windmillTree->parent(), nullptr);
        EXPECT_TRUE(train->tractorAndField->visible());
        EXPECT_EQ(train->tractorAndField->currentGrade, 2u);
        // No case above is about this part, so it must stay hidden although its neighbours on the
        // same clip are shown.
        EXPECT_FALSE(clipAt(*airship, "field").visible());
    }
}

TEST_F(FieldClipsTest, TheTractorAdvancesOnlyWhileItsLandmarkIsOwned) {
    auto train = make<TrainAreaBack>("TrainAreaBack");
    TractorAndField& tractor = *train->tractorAndField;
    train->updateDeco();
    // Taken after updateDeco(), so that the comparison covers just the three playLoop() calls.
    const uint32_t standing = tractor.tractorMoveFrame;
    const int32_t step = tractor.routeIndex;
    for (int i = 0; i < 3; ++i) train->playLoop();
    EXPECT_EQ(tractor.tractorMoveFrame, standing) << "a hidden tractor does not advance";
    EXPECT_EQ(tractor.routeIndex, step);
    pro().addDecoration(Master::DECO_TRACTOR);
    train->updateDeco();
    // Read again after the landmark has been applied, so that any change made by showing the
    // tractor is not counted as movement.
    const uint32_t from = tractor.tractorMoveFrame;
    for (int i = 0; i < 3; ++i) train->playLoop();
    EXPECT_EQ(tractor.tractorMoveFrame, from + 3) << "one step per field frame";
}

TEST_F(FieldClipsTest, TheBoatBackClipsFrameScriptsSetTheRiverAndBoatsGoBelowThePlaceholder) {
    auto boat = make<BoatAreaBack>("BoatAreaBack");
    auto dummy = boat->getChildByName("dummyBoat");
    ASSERT_TRUE(dummy);
    EXPECT_FALSE(dummy->visible());
    EXPECT_FALSE(dummy->mouseEnabled());
    // The index is the placeholder's own position, so a child inserted there pushes the
    // placeholder up by one and ends up directly below it.
    EXPECT_EQ(boat->boatLayerIndex, boat->getChildIndex(dummy.get()));
    EXPECT_TRUE(platform::Log::contains("BoatAreaBack.boatLayerIndex: " + std::to_string(boat->boatLayerIndex)));
    const char* parts[] = {"upRriver", "shadowH", "shadow1", "shadow2", "shadow3", "shadow4"};
    // One row for each frame from 1 to 6, one column for each name in parts. Frame 3, for example,
    // shows the river, shadowH, shadow1 and shadow2 and hides the last two.
    const bool table[6][6] = {{1, 1, 0, 0, 1, 1}, {1, 1, 1, 0, 1, 0}, {1, 1, 1, 1, 0, 0},
                              {1, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
    // The frames are visited out of order, so each one has to set all six parts itself and cannot
    // lean on what the frame before it left.
    for (int frame : {3, 1, 6, 2, 5, 4}) {
        boat->gotoAndStop(frame);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(boat->getChildByName(parts[i])->visible(), table[frame - 1][i]) << frame << " " << parts[i];
        }
    }
    EXPECT_FALSE(boat->isPlaying());
    // Each boat goes in at the index taken at build: later boats lie below earlier ones, all below the
    // placeholder.
    std::vector<std::shared_ptr<platform::MovieClip>> boats;
    for (int i = 0; i < 3; ++i) {
        boats.push_back(std::make_shared<platform::MovieClip>());
        boat->addChildAt(boats.back(), boat->boatLayerIndex);
    }
    // Looked up again because the inserts moved it. With k as the layer index, the third boat is
    // now at k, the second at k + 1, the first at k + 2 and the placeholder at k + 3.
    const int dummyAt = boat->getChildIndex(dummy.get());
    EXPECT_LT(boat->getChildIndex(boats[2].get()), boat->getChildIndex(boats[1].get()));
    EXPECT_LT(boat->getChildIndex(boats[1].get()), boat->getChildIndex(boats[0].get()));
    EXPECT_EQ(boat->getChildIndex(boats[0].get()), dummyAt - 1);
}

TEST_F(FieldClipsTest, ThePlannedSiteBoardShowsThePasturesCode) {
    // Pairs each front with its pasture code, which is also the frame label expected on the name
    // board.
    for (const auto& [member, code] : std::vector<std::pair<std::string, std::string>>{
             {"TrainAreaFront", "train_area"}, {"MiningAreaFront", "mining_area"},
             {"BoatAreaFront", "boat_area"}, {"AirshipAreaFront", "airship_area"}}) {
        auto front = make<AreaFront>(member);
        front->showPlannedSite(code);
        EXPECT_EQ(clipAt(*front, "plannedSite/areaNameBoard/areaName").currentLabel(), code) << member;
        EXPECT_TRUE(clipAt(*front, "plannedSite").visible());
        front->update(1);
        EXPECT_FALSE(clipAt(*front, "plannedSite").visible()) << "an opened site has no board";
    }
}

TEST_F(FieldClipsTest, TheDistrictBackAppendsItsMarkByLevelAndOpenPasturesAndTheFrontNever) {
    auto back = make<FactoryAreaBack>("FactoryAreaBack");
    auto front = make<FactoryAreaFront>("FactoryAreaFront");
    struct Case {
        // The district level handed to update(), separate from the workshop levels on Pro, which
        // this test does not set.
        uint32_t level;
        uint32_t openPasture;  // 0: none beyond the first
        const char* back;
    };
    // The suffix "-2" needs a certain pair of district level and open pasture: level 3 with
    // pasture 2, level 4 with 3, level 7 with 4. Other pairs keep the plain label, even where the
    // pasture is open, as in {5, 3} and {9, 4}.
    const Case cases[] = {
        {0, 0, "level0"},   {3, 0, "level3"},   {3, 2, "level3-2"}, {3, 3, "level3"},   {4, 3, "level4-2"},
        {4, 2, "level4"},   {5, 2, "level5"},   {5, 3, "level5"},   {7, 4, "level7-2"}, {7, 3, "level7"},
        {9, 4, "level9"},   {1, 2, "level1"},
    };
    for (const Case& c : cases) {
        // Opens at most one of the pastures 2 to 5 and closes the rest, so that nothing opened by
        // an earlier row affects the next. With openPasture 0 all four are closed.
        for (uint32_t no = 2; no <= 5; ++no) pro().updateAreaLevel(no, no == c.openPasture ? 1 : -1);
        back->update(c.level);
        front->update(c.level);
        EXPECT_EQ(back->currentLabel(), c.back) << c.level << " " << c.openPasture;
        EXPECT_EQ(front->currentLabel(), "level" + std::to_string(c.level));
    }
    // The rule is re-applied without a level change.
    pro().updateAreaLevel(Master::TRAIN_AREA, -1);
    back->update(3);
    EXPECT_EQ(back->currentLabel(), "level3");
    pro().updateAreaLevel(Master::TRAIN_AREA, 1);
    // The back is already at level 3 and only the train pasture has changed. An update() that
    // returned early on an equal level would leave "level3" here.
    back->update(3);
    EXPECT_EQ(back->currentLabel(), "level3-2");
    // A level without a frame leaves the label as it was, suffix included, and is logged.
    back->update(10);
    EXPECT_EQ(back->currentLabel(), "level3-2");
    EXPECT_TRUE(platform::Log::contains("district level 10 has no frame"));
}

// Workshops open in number order, one per district level: a workshop not yet built shows neither its
// machine nor its rank badge.
TEST_F(FieldClipsTest, TheDistrictDrawsOnlyTheWorkshopsBuilt) {
    auto back = make<FactoryAreaBack>("FactoryAreaBack");
    auto front = make<FactoryAreaFront>("FactoryAreaFront");
    // The last step goes down from 9 to 2, which checks that workshops shown before are hidden
    // again.
    for (const uint32_t level : {0u, 1u, 5u, 9u, 2u}) {
        for (auto* district : std::initializer_list<FactoryAreaFront*>{back.get(), front.get()}) {
            district->update(level);
            for (uint32_t no = 31; no <= 39; ++no) {
                for (uint32_t step : {1u, 2u}) {
                    // factoryClip() hands out another type than DisplayObject, so visibility is
                    // reached through a cast. Where a workshop has no clip for the step the result
                    // is null and is skipped; which ones exist is checked in the next test.
                    auto* clip = dynamic_cast<platform::DisplayObject*>(district->factoryClip(no, step));
                    if (!clip) continue;
                    // Level 5 shows workshops 31 to 35, because 35 - 31 = 4 is below 5 and 36 - 31
                    // = 5 is not. Level 0 shows none.
                    EXPECT_EQ(clip->visible(), no - 31 < level) << district->name() << " level " << level << ", " << no;
                }
            }
        }
    }
}

TEST_F(FieldClipsTest, TheDistrictHoldsTheFourteenWorkshopClipsByNumberAndStep) {
    auto back = make<FactoryAreaBack>("FactoryAreaBack");
    auto front = make<FactoryAreaFront>("FactoryAreaFront");
    // Indexed by workshop number minus 31, so the order has to follow the numbers.
    const char* products[] = {"Socks", "Gloves", "Muffler", "Sweater", "Hat", "Cardigan", "Tie", "Bag", "Coat"};
    for (uint32_t no = 31; no <= 39; ++no) {
        for (uint32_t step : {1u, 2u}) {
            // All nine workshops have a first step and those from 35 up have a second, which makes
            // 9 + 5 = 14 clips on each side.
            const bool exists = step == 1 || no >= 35;
            for (auto* district : std::initializer_list<FactoryAreaFront*>{back.get(), front.get()}) {
                auto* clip = dynamic_cast<FactoryClip*>(district->factoryClip(no, step));
                EXPECT_EQ(clip != nullptr, exists) << no << " " << step;
                if (!clip) continue;
                // Number 35 at step 2 gives HatFactory2Back on the back and HatFactory2Front on
                // the front; first steps carry no digit.
                const std::string expected = std::string(products[no - 31]) + "Factory" + (step == 2 ? "2" : "") +
                                             (district == back.get() ? "Back" : "Front");
                EXPECT_EQ(clip->timeline()->symbol, expected);
            }
        }
    }
    EXPECT_EQ(back->factoryClip(40, 1), nullptr);
    EXPECT_EQ(back->factoryClip(31, 3), nullptr);
    // The front takes no taps itself but leaves its children able to receive them.
    EXPECT_FALSE(front->mouseEnabled());
    EXPECT_TRUE(front->mouseChildren());
}

TEST_F(FieldClipsTest, TheMineClipsHandOutTheirVehiclePartsWithTheirLabels) {
    auto back = make<AreaBack>("MiningAreaBack");
    auto front = make<AreaFront>("MiningAreaFront");
    // Both clips go on the stage, because the parts advance with its frames.
    stage->addChild(back);
    stage->addChild(front);
    // Plays the given number of frames and then reads the label. For a door this allows the
    // movement to finish in its resting label; for a lift or a wheel it shows that the part
    // remains under the label it was sent to.
    auto settle = [&](data::IFVehicleClip& clip, const std::string& label, int frames) {
        for (int i = 0; i < frames; ++i) stage->tickFrame();
        EXPECT_EQ(clip.currentLabel(), label);
    };
    for (const std::string name : {"elevator1", "elevator2", "elevator3", "elevator4"}) {
        data::IFVehicleClip* rear = back->vehicleClip(name);
        data::IFVehicleClip* lift = front->vehicleClip(name);
        ASSERT_TRUE(rear && lift) << name;
        lift->gotoAndStop("init");
        settle(*lift, "init", 3);
        lift->gotoAndPlay("down");
        settle(*lift, "down", 20);
        lift->gotoAndPlay("up");
        settle(*lift, "up", 20);
        // Starts the door from a known resting label, so that "closed" can only be the result of
        // playing "close".
        rear->gotoAndStop("opened");
        rear->gotoAndPlay("close");
        settle(*rear, "closed", 10);
        rear->gotoAndPlay("open");
        settle(*rear, "opened", 10);
    }
    data::IFVehicleClip* wheelRear = back->vehicleClip("ferrisWheel");
    data::IFVehicleClip* wheel = front->vehicleClip("ferrisWheel");
    ASSERT_TRUE(wheelRear && wheel);
    // The wheel's rear part runs the other way round from the lifts: it begins closed, opens and
    // closes again.
    wheelRear->gotoAndStop("closed");
    wheelRear->gotoAndPlay("open");
    settle(*wheelRear, "opened", 10);
    wheelRear->gotoAndPlay("close");
    settle(*wheelRear, "closed", 10);
    for (const char* roll : {"roll0", "roll1", "roll2"}) {
        wheel->gotoAndPlay(roll);
        settle(*wheel, roll, 30);  // each roll loops
    }
    // A name the clip does not have gives null and a log line.
    EXPECT_EQ(back->vehicleClip("boat1"), nullptr);
    EXPECT_TRUE(platform::Log::contains("MiningAreaBack: the art has no vehicle part \"boat1\""));
    auto train = make<TrainAreaBack>("TrainAreaBack");
    // Read through the interface, which is how the model side sees the clip. The layer returned is
    // the pasture back itself, not one of its children.
    data::IFAreaClip& asModel = *train;
    EXPECT_EQ(asModel.vehicleLayer(), train.get()) << "the trains go on top of the train pasture's back";
}

}  // namespace
}  // namespace tovinka::testing
