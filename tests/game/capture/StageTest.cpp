/*
 * Checks how a Stage fills itself with sheep, moves them, takes them off and brings them back.
 * Most tests build a seeded stage for an area and a capture level, advance it with playLoop and
 * then read sheepList, waitingSheepList and the display tree. Sheep taken off move from the first
 * list to the second and return one at a time on a frame interval, and that return is also where a
 * coin sheep can appear. The random generator is shared, so a test that depends on a particular
 * draw has to seed right before the frame that makes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "CaptureFixture.h"
#include "scenes/CaptureGame/Stage.h"

namespace tovinka::testing {
namespace {

using scenes::CaptureGame::Stage;
using scenes::Common::Sheep;

class StageTest : public CaptureFixture {
protected:
    // The capture level and the seed are set before the Stage exists, because the fill depends on
    // both. If an area lists no kinds, the range 1 to 6 stands in, which lets the tests build
    // areas that do not exist. The stage is not added to the display root, so frames() drives it
    // by hand.
    std::shared_ptr<Stage> built(uint32_t area, uint32_t captureLevel, uint64_t seed = 11, bool randomPose = false) {
        pro().captures().setCaptureLevel(captureLevel);
        platform::Random::instance().seed(seed);
        auto s = std::make_shared<Stage>(links());
        const auto& kinds = master_.capture->popSheepNoList(area);
        s->initialize(area, kinds.empty() ? 1 : kinds.front(), kinds.empty() ? 6 : kinds.back(), randomPose);
        return s;
    }
    // How many sheep on stage have each level.
    static std::map<uint32_t, int> levels(const Stage& s) {
        std::map<uint32_t, int> count;
        for (const auto& sheep : s.sheepList) ++count[sheep->level];
        return count;
    }
    static int coinSheep(const Stage& s) {
        return static_cast<int>(std::count_if(s.sheepList.begin(), s.sheepList.end(),
                                               [](const auto& sheep) { return sheep->no == 0; }));
    }
    static void frames(Stage& s, int n) {
        for (int i = 0; i < n; ++i) s.playLoop();
    }
};

TEST_F(StageTest, TheFillGivesOneTwoUpAndTwoOneUpAndTheRestUpToTheBase) {
    struct Case {
        uint32_t captureLevel;
        std::map<uint32_t, int> exact;  // levels with a fixed count
        uint32_t restFrom, restTo;      // the other sheep's levels
    };
    // Ten sheep fill a stage. At capture level 1 that is one of level 3, two of level 2 and seven
    // of level 1. At 2 it is one of level 4, two of level 3 and seven spread over 1 and 2. At 3
    // the two-up level would be 5, which area 1 lacks, so two of level 4 are fixed and the other
    // eight lie between 1 and 3.
    const std::vector<Case> cases = {
        {1, {{3, 1}, {2, 2}, {1, 7}, {4, 0}}, 1, 1},
        {2, {{4, 1}, {3, 2}}, 1, 2},
        {3, {{4, 2}}, 1, 3},
    };
    for (const auto& c : cases) {
        for (const uint64_t seed : {3u, 17u, 90u}) {
            auto s = built(1, c.captureLevel, seed);
            ASSERT_EQ(s->sheepList.size(), Stage::SHEEP_COUNT);
            auto count = levels(*s);
            // Looking up a level that no sheep has inserts a zero, which is how the expected count
            // of 0 for level 4 is met.
            for (const auto& [level, n] : c.exact) EXPECT_EQ(count[level], n) << "level " << level << " at " << c.captureLevel;
            int rest = 0;
            for (const auto& sheep : s->sheepList) {
                if (c.exact.count(sheep->level)) continue;
                ++rest;
                EXPECT_GE(sheep->level, c.restFrom);
                EXPECT_LE(sheep->level, c.restTo);
            }
            EXPECT_EQ(coinSheep(*s), 0) << "no coin sheep in the fill";
            EXPECT_FALSE(s->isExistsBonusSheep);
            s->dispose();
        }
    }
}

TEST_F(StageTest, AtOrAboveTheAreasTopEveryLevelIsEquallyLikely) {
    std::map<uint32_t, int> seen;
    // Two capture levels with 20 seeds and ten sheep each give 400 draws, about 100 for each of
    // the four levels. The bound of 60 leaves wide room for chance, and the fixed seeds make the
    // outcome the same on every run.
    for (const uint32_t captureLevel : {4u, 50u}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            auto s = built(1, captureLevel, seed);
            for (const auto& [level, n] : levels(*s)) seen[level] += n;
            s->dispose();
        }
    }
    EXPECT_EQ(seen.size(), 4u);
    for (const auto& [level, n] : seen) {
        EXPECT_GE(level, 1u);
        EXPECT_LE(level, 4u);
        EXPECT_GT(n, 60) << "400 draws of 4 levels, level " << level;
    }
}

TEST_F(StageTest, TheSameSeedGivesTheSameFill) {
    auto a = built(2, 5, 42);
    auto b = built(2, 5, 42);
    ASSERT_EQ(a->sheepList.size(), b->sheepList.size());
    for (size_t i = 0; i < a->sheepList.size(); ++i) {
        EXPECT_EQ(a->sheepList[i]->no, b->sheepList[i]->no);
        EXPECT_DOUBLE_EQ(a->sheepList[i]->x(), b->sheepList[i]->x());
        EXPECT_EQ(a->sheepList[i]->direction, b->sheepList[i]->direction);
    }
}

TEST_F(StageTest, AreaTwentyOneHoldsBackItsTopUntilReleasedThenShowsItOnce) {
    auto before = built(21, 1);
    // The slot for the two-up level 66 goes to the base level while 66 is held back, which gives
    // eight of 64 instead of seven.
    EXPECT_EQ(levels(*before), (std::map<uint32_t, int>{{64, 8}, {65, 2}}));
    auto high = built(21, 100);
    EXPECT_EQ(levels(*high)[66], 0) << "the top level is never chosen before the release";

    pro().progress().set(Moment::GodSheepReleased);
    // Building the next stage uses up the pending mark, so the stage after it is filled with the
    // mark already cleared.
    pro().progress().set(Moment::GodSheepPopPending);
    auto after = built(21, 1);
    EXPECT_EQ(levels(*after), (std::map<uint32_t, int>{{64, 7}, {65, 2}, {66, 1}}));
    EXPECT_FALSE(pro().progress().has(Moment::GodSheepPopPending));
    auto later = built(21, 1);
    EXPECT_EQ(levels(*later), (std::map<uint32_t, int>{{64, 7}, {65, 2}, {66, 1}}))
        << "the normal rule, with the top level allowed";
}

TEST_F(StageTest, SheepComeBackSixtyOneFramesApartTheLastTakenFirst) {
    auto s = built(1, 1);
    // Lets the return interval run out while nobody is waiting, so that the first sheep taken off
    // comes back on the very next frame.
    frames(*s, 60);
    auto first = s->sheepList[2];
    auto second = s->sheepList[5];
    // A returning sheep keeps its height and only gets a new x at an edge, so the heights are
    // noted before the removal.
    const double firstY = first->y(), secondY = second->y();
    s->removeSheepList({first, second});
    EXPECT_FALSE(first->visible());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(s->waitingSheepList.size(), 2u);
    frames(*s, 1);
    EXPECT_NE(std::find(s->sheepList.begin(), s->sheepList.end(), second), s->sheepList.end());
    EXPECT_EQ(s->waitingSheepList, std::vector<std::shared_ptr<Sheep>>{first});
    EXPECT_TRUE(second->visible());
    EXPECT_DOUBLE_EQ(second->y(), secondY);
    // A sheep enters at -100 or 740 and already takes one step of 2 in the same frame, ending at
    // -98 or 738.
    EXPECT_TRUE(second->x() == -98 || second->x() == 738) << "from an edge, turned in and moved: " << second->x();
    EXPECT_EQ(second->direction, second->x() < 0 ? "right" : "left");
    // The second sheep is still waiting after 60 more frames and returns on the 61st.
    frames(*s, 60);
    EXPECT_EQ(s->waitingSheepList.size(), 1u);
    frames(*s, 1);
    EXPECT_TRUE(s->waitingSheepList.empty());
    EXPECT_DOUBLE_EQ(first->y(), firstY);
    EXPECT_EQ(s->sheepList.size(), Stage::SHEEP_COUNT);
    for (size_t i = 1; i < s->sheepList.size(); ++i) {
        EXPECT_LE(s->sheepList[i - 1]->y(), s->sheepList[i]->y()) << "sorted after the return";
        // The child order must match the order by y, so that a sheep lower on the screen is drawn
        // in front of those behind it.
        EXPECT_LT(s->sheepLayer()->getChildIndex(s->sheepList[i - 1].get()),
                  s->sheepLayer()->getChildIndex(s->sheepList[i].get()));
    }
}

TEST_F(StageTest, ASheepBeyondEitherEdgeTurnsIntoTheScreenAndOnlyThere) {
    struct Case {
        double x;
        const char* facing;
        const char* after;
        double nextX;
    };
    // The screen spans x from 0 to 640 and a walking step is 2. At 641 facing right the sheep
    // turns first and then steps to 639, while at 320 it keeps its direction and reaches 318. A
    // sheep outside that already faces inwards is not turned again.
    const std::vector<Case> cases = {
        {-100, "left", "right", -98}, {-100, "right", "right", -98}, {740, "right", "left", 738},
        {740, "left", "left", 738},   {320, "left", "left", 318},    {641, "right", "left", 639},
    };
    for (const auto& c : cases) {
        auto s = built(1, 1);
        auto sheep = s->sheepList.front();
        sheep->setX(c.x);
        sheep->turn(c.facing);
        sheep->walk();
        frames(*s, 1);
        EXPECT_EQ(sheep->direction, c.after) << c.x << " " << c.facing;
        EXPECT_DOUBLE_EQ(sheep->x(), c.nextX) << c.x << " " << c.facing;
        sheep->run();
        const double x = sheep->x();
        frames(*s, 1);
        // Running covers 6 per frame. The absolute value is taken because the cases move in both
        // directions.
        EXPECT_DOUBLE_EQ(std::abs(sheep->x() - x), 6) << "running";
    }
}

TEST_F(StageTest, EachReturnIsACoinSheepOnTwoDrawsInTenWhileNoneIsOnStage) {
    for (int32_t roll = 0; roll <= 9; ++roll) {
        auto s = built(1, 1);
        frames(*s, 60);
        s->removeSheep(s->sheepList.front());
        // Seeding comes after the removal and directly before the frame, so the draw that decides
        // on a coin sheep is the first one made. Draws of 8 and 9 out of 0 to 9 give the coin
        // sheep.
        seedWhoseFirstDraw(0, 9, [roll](int32_t v) { return v == roll; });
        frames(*s, 1);
        EXPECT_EQ(coinSheep(*s), roll > 7 ? 1 : 0) << roll;
        EXPECT_EQ(s->isExistsBonusSheep, roll > 7);
    }
    // Many returns: never two coin sheep at once, and the flag follows the stage.
    auto s = built(1, 1);
    for (int round = 0; round < 60; ++round) {
        // The index moves on each round, so sheep from all positions are taken, at times the coin
        // sheep itself. Taking it off has to clear the flag before another may come.
        s->removeSheepList({s->sheepList[static_cast<size_t>(round) % s->sheepList.size()]});
        // One full interval, enough for the sheep just taken to be back before the next round.
        frames(*s, 61);
        EXPECT_LE(coinSheep(*s), 1);
        EXPECT_EQ(s->isExistsBonusSheep, coinSheep(*s) == 1);
    }
}

TEST_F(StageTest, TakingASheepOffTwiceQueuesItOnce) {
    auto s = built(1, 1);
    auto sheep = s->sheepList.front();
    s->removeSheep(sheep);
    s->removeSheep(sheep);
    EXPECT_EQ(s->waitingSheepList.size(), 1u);
    EXPECT_EQ(s->sheepList.size(), Stage::SHEEP_COUNT - 1);
    EXPECT_EQ(logLines("removeSheep: the sheep is not on stage"), 1u);
    // More than three return intervals, so a second queue entry for the same sheep would have come
    // back too and pushed the count past the full number.
    frames(*s, 200);
    EXPECT_EQ(s->sheepList.size(), Stage::SHEEP_COUNT) << "it comes back once";
}

TEST_F(StageTest, HeldToolsScareOnlySheepBeyondReachAndNeverNettedOnes) {
    auto area = std::make_shared<platform::Sprite>();
    area->graphics().beginFill(0xff0000);
    // The rectangle spans the whole field, so reach alone decides which sheep flee.
    area->graphics().drawRect(0, 0, 640, 1120);
    stage->addChild(area);
    struct Case {
        uint32_t bonus;
        int fleeing;  // of the fill at capture level 1: levels 3, 2, 2 and seven of 1
    };
    // Reach is the capture level plus the tool's bonus. With bonus 0 it is 1, so the sheep of
    // levels 3, 2 and 2 flee. With bonus 1 it is 2, and only the one of level 3 does.
    for (const auto& c : std::vector<Case>{{0, 3}, {1, 1}}) {
        auto s = built(1, 1);
        s->escapeFromHeldTool(*area, c.bonus);
        EXPECT_EQ(std::count_if(s->sheepList.begin(), s->sheepList.end(), [](const auto& x) { return x->isEscaping; }),
                  c.fleeing)
            << "bonus " << c.bonus;
        for (const auto& sheep : s->sheepList) {
            if (sheep->isEscaping) {
                EXPECT_GT(sheep->level, 1 + c.bonus);
            }
        }
    }
    auto s = built(1, 1);
    // Suspending marks the sheep as netted, which must outweigh their level being beyond reach.
    for (const auto& sheep : s->sheepList) sheep->suspend();
    s->escapeFromHeldTool(*area, 0);
    for (const auto& sheep : s->sheepList) EXPECT_FALSE(sheep->isEscaping) << "netted sheep stay";
    // Outside the area nobody flees.
    auto small = std::make_shared<platform::Sprite>();
    small->graphics().beginFill(0xff0000);
    small->graphics().drawRect(0, 0, 2, 2);
    auto t = built(1, 1);
    t->escapeFromHeldTool(*small, 0);
    for (const auto& sheep : t->sheepList) EXPECT_FALSE(sheep->isEscaping);
}

TEST_F(StageTest, InfoIconsFollowTheModeAndTheCoinSheepShowsNone) {
    auto s = built(1, 1);
    frames(*s, 60);
    s->removeSheep(s->sheepList.front());
    // A draw of 9 makes the returning sheep a coin sheep, which the icon checks below need on
    // stage.
    seedWhoseFirstDraw(0, 9, [](int32_t v) { return v == 9; });
    frames(*s, 1);
    ASSERT_EQ(coinSheep(*s), 1);
    for (const uint32_t mode : {Stage::SHOW_RANK, Stage::SHOW_SALES, Stage::SHOW_LEVEL, Stage::SHOW_NONE}) {
        s->infoMode = mode;
        // The mode is a plain field, and the icons take it over on the next playLoop.
        frames(*s, 1);
        for (const auto& sheep : s->sheepList) {
            const bool coin = sheep->no == 0;
            EXPECT_EQ(sheep->rankIcon->visible(), !coin && mode == Stage::SHOW_RANK) << mode;
            EXPECT_EQ(sheep->salesIcon->visible(), !coin && mode == Stage::SHOW_SALES) << mode;
            EXPECT_EQ(sheep->levelIcon->visible(), !coin && mode == Stage::SHOW_LEVEL) << mode;
        }
    }
    // The bonus is stored on the stage and the level icons are redrawn with it. At capture level 1
    // a bonus of 1 leaves a level 3 sheep one level beyond reach, shown by frame 2.
    s->refreshLevelIcon(1);
    EXPECT_EQ(s->toolBonusLevel, 1u);
    for (const auto& sheep : s->sheepList) {
        if (sheep->level == 3) {
            EXPECT_EQ(sheep->levelIcon->currentFrame(), 2);
        }
    }
}

TEST_F(StageTest, ALevelWithoutKindsFallsBackToTheNearestLowerLevel) {
    // Kind 3 becomes level 3 and the others keep their usual test level, which leaves level 2
    // without any kind. After the one sheep of level 3, the nine remaining choices each ask for
    // level 2 and get level 1.
    useLevels([](uint32_t kind) { return kind == 3 ? 3u : captureTestLevel(kind); });
    auto s = built(1, 1);
    EXPECT_EQ(levels(*s), (std::map<uint32_t, int>{{1, 9}, {3, 1}}));
    EXPECT_EQ(logLines("no kind of level 2 in kinds 1 to 6; the nearest level instead"), 9u)
        << "the level-1 stand-ins never count as level 2, so every later choice asks again";
}

TEST_F(StageTest, TheSheepLayerSitsBeneathTheBackgroundsMarkerAndFrontObjectsFollowTheLayout) {
    for (const uint32_t area : {1u, 4u, 21u}) {
        auto s = built(area, 1);
        ASSERT_NE(s->background, nullptr);
        const auto dummy = s->background->sheepLayerDummy();
        ASSERT_NE(dummy, nullptr);
        EXPECT_EQ(s->sheepLayer()->parent(), s->background.get());
        // The sheep layer moves from the stage into the background, directly below the marker.
        // Whatever the background draws above the marker, such as the front objects, therefore
        // covers the sheep.
        EXPECT_EQ(s->background->getChildIndex(s->sheepLayer().get()) + 1, s->background->getChildIndex(dummy.get()));
        EXPECT_EQ(s->getChildByName("bgDummy"), nullptr);
        const bool front = area == 1;
        EXPECT_EQ(s->background->frontObjLeft() != nullptr, front) << area;
        EXPECT_EQ(s->background->frontObjRight() != nullptr, front) << area;
        if (front) {
            EXPECT_GT(s->background->getChildIndex(s->background->frontObjLeft().get()),
                      s->background->getChildIndex(dummy.get()));
            const double y = s->background->frontObjLeft()->y();
            s->adjustUI(40);
            EXPECT_DOUBLE_EQ(s->background->frontObjLeft()->y(), y + 40);
        } else {
            // Without front objects there is nothing to shift, and the call still has to return
            // normally.
            s->adjustUI(40);
        }
    }
    // Areas whose background has no front objects. Each of the 21 areas must have a background
    // with a marker, and the two front objects are either both there or both absent.
    const std::vector<uint32_t> withoutFront = {4, 8, 12, 17, 21};
    for (uint32_t area = 1; area <= 21; ++area) {
        auto bg = Stage::getBackground(area);
        ASSERT_NE(bg, nullptr) << area;
        ASSERT_NE(bg->sheepLayerDummy(), nullptr) << area;
        const bool none = std::find(withoutFront.begin(), withoutFront.end(), area) != withoutFront.end();
        EXPECT_EQ(bg->frontObjLeft() == nullptr, none) << area;
        EXPECT_EQ(bg->frontObjRight() == nullptr, none) << area;
    }
}

TEST_F(StageTest, AnUnknownAreaOrAMissingSlotIsLoggedAndSkipped) {
    // The numbers just outside the valid range of 1 to 21. Without a background the fill still
    // works, since the stage then keeps the sheep layer itself.
    for (const uint32_t area : {0u, 22u}) {
        auto s = built(area, 1);
        EXPECT_EQ(s->background, nullptr);
        EXPECT_EQ(s->sheepLayer()->parent(), s.get()) << "the stage keeps its own layers";
        EXPECT_EQ(s->sheepList.size(), Stage::SHEEP_COUNT);
        EXPECT_EQ(logLines("no background for area " + std::to_string(area)), 1u);
        frames(*s, 5);
    }
    pro().captures().setCaptureLevel(1);
    auto s = std::make_shared<Stage>(links());
    // The fill finds its positions by placeholder name, so the placeholder has to go between
    // construction and initialize. The sheep meant for it is left out and the others are placed as
    // usual. built() would initialize too early for this, which is why the capture level is set by
    // hand.
    s->sheepLayer()->removeChild(s->sheepLayer()->getChildByName("sheep_3").get());
    s->initialize(1, 1, 6);
    EXPECT_EQ(s->sheepList.size(), Stage::SHEEP_COUNT - 1);
    EXPECT_EQ(logLines("no placeholder sheep_3"), 1u);
}

TEST_F(StageTest, KindsOnStageAndTheirNewIcons) {
    auto s = built(1, 1);
    const auto nos = s->appearingSheepNos();
    for (size_t i = 0; i < nos.size(); ++i) {
        EXPECT_EQ(std::count(nos.begin(), nos.end(), nos[i]), 1);
    }
    for (const auto& sheep : s->sheepList) {
        EXPECT_NE(std::find(nos.begin(), nos.end(), sheep->no), nos.end());
        EXPECT_EQ(sheep->newIcon()->visible(), sheep->no != 1) << "nothing caught yet; kind 1 is never new";
    }
    // Kind 1 is skipped because it never counts as new. The icons change only with
    // refreshNewStatus, not with the capture counts themselves.
    for (uint32_t kind = 2; kind <= 6; ++kind) pro().addCapturedSheepCount(kind, 1);
    s->refreshNewStatus();
    for (const auto& sheep : s->sheepList) EXPECT_FALSE(sheep->newIcon()->visible());
    // Number 0 is the coin sheep, which is never reported as new.
    EXPECT_FALSE(s->isNewSheep(0));
}

}  // namespace
}  // namespace tovinka::testing
