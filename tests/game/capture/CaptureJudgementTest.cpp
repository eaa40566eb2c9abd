/*
 * Checks which sheep a net takes, which get away and what the catch is worth. Most judgement tests
 * place sheep, take a net and call the judging method directly, then look at the two lists the
 * tool holds. The credit tests throw a net, run frames until it has done its work and read the
 * stored progress. Random numbers come from draws, which a test fills beforehand, and drawsTaken
 * tells how many were used. Where a test plays several rounds, the net of one has to be gone
 * before the next places its sheep.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/capture/CaptureSceneFixture.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "data/SheepData.h"
#include "scenes/CaptureGame/NewSheepPop.h"
#include "scenes/CaptureGame/Tools/Ami.h"
#include "scenes/CaptureGame/Tools/Toami.h"
#include "scenes/Common/CaptureHeader.h"

namespace tovinka::testing {
namespace {

using scenes::Common::Sheep;
using SheepPtr = std::shared_ptr<Sheep>;

// Keeps the order of the list, so the comparisons below also check how the sheep were sorted.
std::vector<uint32_t> kindsOf(const std::vector<SheepPtr>& list) {
    std::vector<uint32_t> out;
    for (const auto& s : list) out.push_back(s->no);
    return out;
}

std::vector<uint32_t> recordKinds(const std::vector<data::SheepData>& records) {
    std::vector<uint32_t> out;
    for (const auto& r : records) out.push_back(r.no);
    return out;
}

// One point is taken off from 2 up, so 5 gives 4 and 2 gives 1, while 1 stays 1: the throwing net
// does not make a sheep worthless. An empty tool name counts like the hand net.
TEST(CaptureExpRule, TheThrowingNetGivesOneLessFromTwoUp) {
    struct Case {
        double exp;
        const char* tool;
        double expected;
    };
    for (const Case& c : {Case{1, "toami", 1}, Case{2, "toami", 1}, Case{5, "toami", 4}, Case{0, "toami", 0},
                          Case{1, "ami", 1}, Case{5, "ami", 5}, Case{5, "", 5}}) {
        EXPECT_EQ(CaptureGameScene::adjustCaptureExp(c.exp, c.tool), c.expected) << c.exp << " " << c.tool;
    }
}

class CaptureJudgementTest : public CaptureSceneFixture {};

TEST_F(CaptureJudgementTest, TheChanceRuleFollowsTheLevelDifferenceWithOneDrawPerJudgedSheep) {
    enterCapture(true, 5);
    auto sheep = place({{2, -500, -500}});
    // A draw decides only at a difference of 1 to 3, where it must be at most 7, 4 or 1. At 0 or
    // less the sheep is caught and from 4 up it is lost, both without a draw. A bonus of 1 turns
    // level 7 from d 2 into d 1, so a drawn 7 catches it.
    struct Case {
        uint32_t level;
        uint32_t bonus;
        int32_t drawn;
        bool caught;
        int drawsUsed;
    };
    // d = level − (capture level 5 + bonus).
    for (const Case& c : {Case{5, 0, 10, true, 0}, Case{3, 0, 10, true, 0}, Case{6, 0, 7, true, 1},
                          Case{6, 0, 8, false, 1}, Case{7, 0, 4, true, 1}, Case{7, 0, 5, false, 1},
                          Case{8, 0, 1, true, 1}, Case{8, 0, 2, false, 1}, Case{9, 0, 1, false, 0},
                          Case{12, 0, 1, false, 0}, Case{7, 1, 7, true, 1}, Case{6, 1, 1, true, 0}}) {
        sheep[0]->level = c.level;
        scene()->toolBonusLevel = c.bonus;
        draws = {c.drawn};
        drawsTaken = 0;
        EXPECT_EQ(scene()->judgeCaptureSheep(*sheep[0]), c.caught) << "level " << c.level << " drew " << c.drawn;
        EXPECT_EQ(drawsTaken, c.drawsUsed) << "level " << c.level;
    }
    // With the capture tutorial unfinished the level rule is off: level 40 against 5 + 1 would be
    // d 34 and lost.
    pro().progress().setFinished(Tutorial::Capture, false);
    sheep[0]->level = 40;
    EXPECT_TRUE(scene()->judgeCaptureSheep(*sheep[0]));
}

TEST_F(CaptureJudgementTest, CandidatesAreTheSheepInTheBoundsOrWalkingIntoTheDrawnArea) {
    enterCapture();
    // The throwing net's area is an ellipse 300 × 150 around the shade centre.
    const platform::Point shade{320, 700};
    struct Case {
        const char* what;
        Placed sheep;
        bool candidate;
    };
    // The bounds run from 170 to 470 across and 625 to 775 down. A walking sheep is also tested 10
    // px ahead: 475 becomes 465, where (145 / 150) squared is 0.93, inside the ellipse. At 770
    // down, (70 / 75) squared adds 0.87 and puts the point outside, though a sheep already there
    // is within the bounds and counts.
    const std::vector<Case> cases = {
        {"at the centre", {1, 320, 700}, true},
        {"in a corner of the bounds, outside the ellipse", {1, 465, 770}, true},
        {"standing just outside the bounds", {1, 475, 700}, false},
        {"walking in, 10 px ahead inside", {1, 475, 700, 1, true, "left"}, true},
        {"walking away", {1, 475, 700, 1, true, "right"}, false},
        {"walking in beside the ellipse's corner", {1, 475, 770, 1, true, "left"}, false},
        {"walking in from the left", {1, 165, 700, 1, true, "right"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place({c.sheep});
        auto tool = takeNet(shade, true);
        ASSERT_NE(tool, nullptr);
        scene()->judgeSheepCaptureOrEscape(*tool);
        // A candidate ends up in one of the two lists, caught or not, so the sum shows whether it
        // was judged at all.
        EXPECT_EQ(tool->capturedSheepList().size() + tool->escapeSheepList().size(), c.candidate ? 1u : 0u)
            << c.what;
        scene()->dragLeave();
        untilToolsGone();
    }
}

TEST_F(CaptureJudgementTest, TheHandNetTakesTheNearestAndMarksABreakOutByTheRule) {
    enterCapture(true, 5);
    const platform::Point shade{320, 700};
    struct Case {
        uint32_t nearLevel;
        int32_t drawn;
        bool breaksOut;
    };
    for (const Case& c : {Case{5, 10, false}, Case{7, 4, false}, Case{7, 5, true}, Case{9, 1, true}}) {
        SCOPED_TRACE(c.nearLevel);
        // Kind 4 is about 3 px from the shade centre, kind 2 about 22 and kind 3 about 25. Only
        // the nearest is taken; the others escape although their level 1 would be an easy catch.
        auto sheep = place({{3, 345, 705, 1}, {4, 322, 702, c.nearLevel}, {2, 300, 690, 1}});
        draws = {c.drawn};
        auto tool = takeNet(shade);
        scene()->judgeSheepCaptureOrEscape(*tool);
        EXPECT_EQ(kindsOf(tool->capturedSheepList()), std::vector<uint32_t>{4});
        EXPECT_EQ(kindsOf(tool->escapeSheepList()), (std::vector<uint32_t>{2, 3}));
        // A lost draw does not move the sheep to the escape list: it stays captured and the tool
        // is marked to let it out later. At level 7, d is 2, so 4 holds and 5 breaks out.
        EXPECT_EQ(tool->isDelayEscape(), c.breaksOut) << "level " << c.nearLevel << " drew " << c.drawn;
        EXPECT_EQ(sheep[1]->capturedToolName, std::optional<std::string>("ami"));
        EXPECT_FALSE(sheep[0]->capturedToolName.has_value());
        scene()->dragLeave();
        untilToolsGone();
    }
}

TEST_F(CaptureJudgementTest, TheThrowingNetJudgesEachFailuresDoNotCountAndCoinsComeLast) {
    enterCapture(true, 5);
    const platform::Point shade{320, 700};
    // Bonus 1 with the throwing net: level 7 is d 1 (7 in 10), level 8 d 2 (4 in 10), 10 never.
    auto sheep = place({{0, 330, 700}, {2, 300, 700, 7}, {3, 350, 700, 8}, {4, 420, 700, 10}, {1, 321, 700, 6}});
    // Kind 1 at level 6 has d 0 and kind 4 at level 10 has d 4, so neither draws. Kind 2 gets the
    // 7 and is caught; kind 3 gets the 5, which is over 4, and escapes.
    draws = {7, 5};
    auto tool = takeNet(shade, true);
    scene()->judgeSheepCaptureOrEscape(*tool);
    // The coin lies 10 px from the centre, nearer than kind 2 at 20, and still comes last.
    EXPECT_EQ(kindsOf(tool->capturedSheepList()), (std::vector<uint32_t>{1, 2, 0}));
    EXPECT_EQ(kindsOf(tool->escapeSheepList()), (std::vector<uint32_t>{3, 4}));
    EXPECT_EQ(drawsTaken, 2);
    EXPECT_EQ(sheep[0]->capturedToolName, std::optional<std::string>("toami"));
    EXPECT_FALSE(sheep[2]->capturedToolName.has_value());
    scene()->dragLeave();
    untilToolsGone();

    // Near the visit's limit only what is left of it is taken; the rest escape.
    scene()->capturedSheepNoList.assign(CaptureGameScene::CAPTURE_LIMIT - 1, 1);
    place({{1, 320, 700, 1}, {2, 330, 700, 1}, {0, 340, 700}});
    tool = takeNet(shade, true);
    scene()->judgeSheepCaptureOrEscape(*tool);
    EXPECT_EQ(kindsOf(tool->capturedSheepList()), (std::vector<uint32_t>{1, 0}));
    EXPECT_EQ(kindsOf(tool->escapeSheepList()), std::vector<uint32_t>{2});
}

TEST_F(CaptureJudgementTest, ASheepHeldByAFallingNetIsNeitherJudgedAgainNorStartled) {
    enterCapture();
    auto sheep = place({{1, 320, 700}});
    throwNet({320, 700});
    ASSERT_TRUE(sheep[0]->isSuspend);
    const uint32_t counted = scene()->capturedCount;
    auto second = throwNet({320, 700}, true);
    EXPECT_TRUE(second->capturedSheepList().empty());
    EXPECT_TRUE(second->escapeSheepList().empty());
    EXPECT_FALSE(sheep[0]->isMoving);
    EXPECT_EQ(scene()->capturedCount, counted);
    untilToolsGone();
    EXPECT_EQ(recordKinds(pro().sheepLists().records(SheepLists::Place::Waiting)), std::vector<uint32_t>{1});
    // Two nets were thrown at it, but it must be credited once.
    EXPECT_EQ(std::count(scene()->capturedSheepNoList.begin(), scene()->capturedSheepNoList.end(), 1u), 1);
}

TEST_F(CaptureJudgementTest, TheReleaseStartlesTheOthersInTheMissAreaAndCountsTheCatch) {
    enterCapture();
    // They stand 0, 100 and 300 px from the net: the first is taken, the second is only in the
    // miss area and runs off away from the net, and the third is too far off. The catch is counted
    // at the release already.
    auto sheep = place({{1, 320, 700}, {1, 420, 700}, {1, 620, 700}});
    throwNet({320, 700});
    EXPECT_TRUE(sheep[0]->isSuspend);
    EXPECT_FALSE(sheep[0]->isMoving);
    EXPECT_TRUE(sheep[1]->isMoving) << "startled by the miss area";
    EXPECT_EQ(sheep[1]->direction, "right");
    EXPECT_FALSE(sheep[2]->isMoving);
    EXPECT_EQ(scene()->capturedCount, 1u);
}

class CaptureCreditTest : public CaptureSceneFixture {};

TEST_F(CaptureCreditTest, RowsGoByKindWithOneNewEntryPerFirstTimeKindAndGrownRecordsForTheRest) {
    enterCapture(true, 5);
    // Makes kind 3 a known one, so both of them go to the waiting records. Of the two of kind 2,
    // one becomes the new-kind entry and the other is stored as waiting.
    pro().addCapturedSheepCount(3, 1);
    const double money = pro().money();
    place({{3, 300, 700}, {2, 310, 700}, {1, 320, 700}, {2, 330, 700}, {3, 340, 700}, {0, 350, 700}});
    throwNet({320, 700}, true);
    untilToolsGone();
    EXPECT_EQ(pro().sheepLists().kinds(SheepLists::Arrival::NewKind), std::vector<uint32_t>{2});
    EXPECT_EQ(recordKinds(pro().sheepLists().records(SheepLists::Place::Waiting)),
              (std::vector<uint32_t>{1, 2, 3, 3}));
    for (const auto& record : pro().sheepLists().records(SheepLists::Place::Waiting))
        EXPECT_TRUE(record.isGrown);
    EXPECT_EQ(scene()->capturedNewSheepNoList, std::vector<uint32_t>{2});
    EXPECT_EQ(pro().capturedTotalSheepCountBy(2), 2u);
    EXPECT_EQ(pro().capturedTotalSheepCountBy(3), 3u);
    EXPECT_EQ(pro().capturedTotalSheepCountBy(0), 1u);
    // Six things were caught, but the coin is neither in this list nor in the count.
    EXPECT_EQ(scene()->capturedSheepNoList.size(), 5u);
    EXPECT_EQ(scene()->capturedCount, 5u);
    EXPECT_EQ(pro().money(), money + pro().calcCoinBonusPrice());
    EXPECT_EQ(scene()->gotCoinBonus, pro().calcCoinBonusPrice());
    EXPECT_TRUE(scene()->isGuardPopup);
}

TEST_F(CaptureCreditTest, ExperienceFollowsTheToolTheLevelOneRuleAndStopsAtTheTop) {
    struct Case {
        const char* what;
        uint32_t level;
        bool toami;
        std::vector<uint32_t> kinds;
        uint32_t levelAfter;
        double expAfter;
    };
    // Kinds 1 to 4 give 4, kinds 5 to 9 give 5; the next level needs 100 (set by the fixture).
    const std::vector<Case> cases = {
        {"hand net", 5, false, {5}, 5, 5},
        {"throwing net", 5, true, {5, 1}, 5, 4 + 3},
        {"level 1 fills to level 2, the next sheep gives its own", 1, true, {1, 5}, 2, 4},
        {"top level", 100, true, {1, 5}, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterCapture(true, c.level);
        // Makes the kinds known, as a first catch would be filed as a new kind and the waiting
        // size checked below would come out short.
        for (uint32_t k : c.kinds) pro().addCapturedSheepCount(k, 1);
        std::vector<Placed> placed;
        for (size_t i = 0; i < c.kinds.size(); ++i) placed.push_back({c.kinds[i], 320 + 10.0 * i, 700});
        place(placed);
        throwNet({320, 700}, c.toami);
        untilToolsGone();
        EXPECT_EQ(pro().captures().captureLevel(), c.levelAfter);
        EXPECT_EQ(pro().captures().captureExp(), c.expAfter);
        EXPECT_EQ(scene()->waitingShowLevelUpPop || scene()->needsShowLevelUpPop, c.levelAfter != c.level);
        EXPECT_EQ(pro().sheepLists().size(SheepLists::Place::Waiting), c.kinds.size());
        // Cleared so that the next round counts only its own catch. The scene is then left, so
        // that enterCapture starts from outside again.
        pro().sheepLists().clear(SheepLists::Place::Waiting);
        main->sceneController->toScene("CaptureAreaSelectScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "CaptureAreaSelectScene"; }, 600));
    }
}

TEST_F(CaptureCreditTest, ABreakOutCreditsOnlyExperienceAtItsEndAndACoinUnderItAsACoin) {
    enterCapture(true, 5);
    const double money = pro().money();
    const double exp = main->master->sheep->captureExp(6);
    // Level 7 against 5 is d 2, where 4 is the highest draw that catches, so 10 makes it break
    // out.
    draws = {10};
    auto sheep = place({{6, 320, 700, 7}, {0, 330, 700}});
    auto tool = throwNet({320, 700});
    EXPECT_TRUE(tool->isDelayEscape());
    EXPECT_EQ(scene()->capturedCount, 0u);
    // The sheep and the coin leave the stage together, ten down to eight, but only the coin is
    // credited then; the experience waits for the end of the break-out.
    ASSERT_TRUE(runUntil([&] { return stageArea().sheepList.size() < 10; }, 60)) << "taken off at the landing";
    EXPECT_EQ(pro().captures().captureExp(), 0);
    EXPECT_EQ(pro().capturedTotalSheepCountBy(0), 1u) << "the coin is credited";
    EXPECT_EQ(pro().money(), money + pro().calcCoinBonusPrice());
    EXPECT_EQ(stageArea().sheepList.size(), 8u) << "both off the stage";
    untilToolsGone(400);
    EXPECT_EQ(pro().captures().captureExp(), exp);
    EXPECT_EQ(scene()->header()->targetExp, exp) << "fed at once";
    EXPECT_EQ(scene()->gotTotalExp, 0);
    EXPECT_EQ(pro().capturedTotalSheepCountBy(6), 0u);
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Place::Waiting));
    EXPECT_TRUE(scene()->capturedSheepNoList.empty());
    EXPECT_EQ(scene()->capturedCount, 0u);
    EXPECT_EQ(scene()->header()->backButtonMode, "finish");
}

TEST_F(CaptureCreditTest, SixCatchesShareFiveSlotsAndReachTheBoardWithOneBatchedFeed) {
    enterCapture(true, 5);
    for (uint32_t k = 1; k <= 4; ++k) pro().addCapturedSheepCount(k, 1);
    place({{1, 300, 700}, {2, 310, 700}, {3, 320, 700}, {4, 330, 700}, {1, 340, 700}, {2, 350, 700}});
    throwNet({320, 700}, true);
    ASSERT_TRUE(runUntil([this] { return scene()->flights().flyingCount() > 0; }, 60));
    // The one waiting for a slot is included in the six: five have a slot and one waits.
    EXPECT_EQ(scene()->flights().flyingCount(), 6u);
    EXPECT_EQ(scene()->waitingFlightCount(), 1u);
    // Slot 0 starts in the frame after the landing and flies 20 frames; the others wait and fly longer.
    const int firstLanding = framesUntil([this] { return scene()->capturedCountForBoard > 0; }, 60);
    EXPECT_EQ(firstLanding, 21);
    EXPECT_EQ(scene()->capturedCountForBoard, 1u);
    // Kinds 1 to 4 are worth 4, less one for the throwing net. Landings add up here first, and the
    // header's target then takes in all 18.
    EXPECT_EQ(scene()->gotTotalExp, 3);
    untilFlightsEnd();
    EXPECT_EQ(scene()->capturedCountForBoard, 6u);
    EXPECT_EQ(scene()->waitingFlightCount(), 0u);
    frames(12);
    EXPECT_EQ(scene()->gotTotalExp, 0);
    EXPECT_EQ(scene()->header()->targetExp, 6 * 3);
}

TEST_F(CaptureCreditTest, TwoFirstTimeKindsShowTwoPopupsInKindOrderBeforeTheLevelUp) {
    // Starts at 95 of 100 on level 2: three sheep at 3 points each make 104, so the level-up falls
    // due in the same catch as the two new kinds.
    enterCapture(true, 2, 95);
    place({{3, 300, 700}, {2, 330, 700}, {3, 340, 700}});
    throwNet({320, 700}, true);
    ASSERT_TRUE(runUntil([this] { return scene()->newSheepPop() != nullptr; }, 200));
    EXPECT_EQ(scene()->flights().flyingCount(), 0u) << "popups wait for the flights";
    EXPECT_EQ(scene()->newSheepPop()->sheepNo(), 2u);
    EXPECT_EQ(pro().captures().captureLevel(), 3u);
    EXPECT_TRUE(scene()->isGuardPopup);
    EXPECT_FALSE(scene()->canAction());
    // Gives the popup time to open and bring up its close button before the tap.
    frames(80);
    scene()->newSheepPop()->tapCloseButton();
    ASSERT_TRUE(runUntil([this] { return scene()->newSheepPop()->sheepNo() == 3; }, 100));
    EXPECT_TRUE(scene()->presenter().isShowingPopup());
    EXPECT_TRUE(scene()->isGuardPopup);
    frames(80);
    EXPECT_EQ(scene()->levelUpPop(), nullptr) << "the level-up waits for the last new kind";
    scene()->newSheepPop()->tapCloseButton();
    ASSERT_TRUE(runUntil([this] { return scene()->levelUpPop() != nullptr; }, 100));
    EXPECT_FALSE(scene()->waitingShowLevelUpPop);
    EXPECT_EQ(pro().sheepLists().kinds(SheepLists::Arrival::NewKind), (std::vector<uint32_t>{2, 3}));
    // Only one of the two of kind 3 was a first, so the other is the single waiting record.
    EXPECT_EQ(recordKinds(pro().sheepLists().records(SheepLists::Place::Waiting)), std::vector<uint32_t>{3});
}

}  // namespace
}  // namespace tovinka::testing
