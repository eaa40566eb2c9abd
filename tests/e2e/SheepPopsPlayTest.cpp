#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

namespace {

// Field sheep rows of the given kinds, each on its own grid spot of the first pasture.
std::string fieldSheepRows(const std::vector<int>& kinds) {
    std::string rows;
    for (size_t i = 0; i < kinds.size(); ++i) {
        rows += std::to_string(kinds[i]) + "\ttrue\twalk\tleft\t" + std::to_string(7 + 2 * (i % 2)) + "\t" +
                std::to_string(75 + i / 2) + "\t-1\t-1\t1\t0\t\n";
    }
    return rows;
}

// Kind -> how many lines of a saved list begin with it.
std::map<int, int> kindsOf(const std::string& list) {
    std::map<int, int> kinds;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) ++kinds[std::stoi(line)];
    }
    return kinds;
}

const std::string kToFarm = pastConsentScript() + "tap @startButton\nwait 80\ntap-if @okButton\nwait 40\n"
                                                  "wait-for @captureButton 600\nwait 20\n";

}  // namespace

class SheepPopsPlayTest : public SeededPlayTest {
protected:
    // Sheep on the farm as the save holds them: the field and the three arrival queues.
    int savedFarmCount() {
        int count = 0;
        for (const char* key : {"fieldSheepDataList", "addSheepDataList", "addNewSheepNoList", "addMixedSheepNoList"}) {
            for (const auto& [kind, n] : kindsOf(saved(key))) count += n;
        }
        return count;
    }
};

// On the capture-area selection, an area's list area opens its sheep list; its close leaves the
// selection as it was.
TEST_F(SheepPopsPlayTest, AnAreasListAreaOpensItsSheepList) {
    seedSave({});
    ASSERT_EQ(play(phoneToFarm() + "tap @captureButton\nwait-for @pageText 600\nwait 40\ntap-if @close_btn\n"
                   "tap @page1/icon1/showListTapArea\nwait 40\n"
                   "screenshot " + shot("area-list.png") + "\n"
                   "tap @closeButton\nwait 40\nwait-for @backButtonTapArea 120\nquit\n",
                   "--device android:13"),
              0)
        << output;
    EXPECT_EQ(count("SheepListPop.didAppear"), 1u) << output;
    EXPECT_EQ(count("CaptureGameScene._start()"), 0u) << "the icon under the list area does nothing";
    EXPECT_TRUE(shotTaken("area-list.png"));
}

// Four sheep over a capacity of 20, two of them mixed sheep waiting to land: the farm starts with the
// over-capacity list, whose execute does nothing until the excess is chosen; one mixed sheep by a tap
// and three of the four of kind 2 by a held arrow, then execute. The save holds them in the cage and a
// farm at its capacity, the other mixed sheep on it, landed or still waiting.
TEST_F(SheepPopsPlayTest, AFarmOverCapacityStartsWithTheOverListWhoseMovesReachTheSave) {
    std::vector<int> kinds(18, 1);
    kinds.insert(kinds.end(), 4, 2);
    seedSave({{"addMixedSheepNoList", "5\n5\n"}});
    setSavedRows("fieldSheepDataList", fieldSheepRows(kinds));
    // Rows sorted by kind: 1, 2, 5. The hold is let go on its arrow's centre.
    ASSERT_EQ(play(pastConsentScript() + "tap @startButton\nwait-for @executeButton 600\nwait 20\nscreenshot " +
                   shot("over.png") + "\ntap @executeButton\nwait 10\n"
                   "tap @row2/rightButton\nwait 5\n"
                   "press 0 @row1/rightButton\nwait 8\nrelease 0 437 395\nwait 20\nscreenshot " + shot("over-moved.png") +
                   "\ntap @executeButton\nwait 60\ntap-if @okButton\nwait 60\nquit\n"),
              0)
        << output;
    EXPECT_EQ(count("24 sheep over a capacity of 20"), 1u) << output;
    EXPECT_EQ(count("SheepMoveListPop.willDisappear"), 1u) << "closed by the second execute only";
    EXPECT_EQ(count("exceed what its sides hold"), 0u);
    EXPECT_EQ(kindsOf(saved("cageSheepDataList")), (std::map<int, int>{{2, 3}, {5, 1}}));
    EXPECT_EQ(kindsOf(saved("fieldSheepDataList"))[1], 18);
    EXPECT_EQ(kindsOf(saved("fieldSheepDataList"))[2], 1);
    EXPECT_EQ(savedFarmCount(), 20) << "the farm at its capacity, the other mixed sheep included";
    for (const char* name : {"over.png", "over-moved.png"}) EXPECT_TRUE(shotTaken(name)) << name;
}

// The farm's sheep-list button: the cage list, its picture book, the second page, a caught kind's detail
// paged by its arrows (wrapping past the last caught kind), then every popup closed without a move.
TEST_F(SheepPopsPlayTest, TheSheepListLeadsToTheBookAndACaughtKindsDetailPagedByItsArrows) {
    seedSave({});
    // Kinds 1, 2, 5 on the first page, 12 on the second; the others are not caught.
    setSavedRows("totalCapturedSheepCountByLevel", "12\t1\t\n5\t2\t\n2\t1\t\n1\t3\t\n");
    const auto dump = [this](const std::string& name) { return "dump-tree " + shot(name) + "\n"; };
    ASSERT_EQ(play(kToFarm + "tap @sheepListButton\nwait-for @executeButton 120\nwait 10\nscreenshot " +
                   shot("cage-list.png") + "\ntap @pictureBookButton\nwait-for @pageRightTapArea 120\nwait 10\n" +
                   "screenshot " + shot("book.png") + "\n" + dump("book.txt") +
                   "tap @cell2\nwait 20\n"
                   "tap @pageRightTapArea\nwait 20\nscreenshot " + shot("book-page2.png") + "\n" + dump("page2.txt") +
                   "tap @cell2\nwait 40\nscreenshot " + shot("detail.png") + "\n" + dump("detail.txt") +
                   "tap @rightButton\nwait 10\n" + dump("detail-next.txt") +
                   "tap @leftButton\nwait 10\n" + dump("detail-back.txt") +
                   "tap @leftButton\nwait 10\nscreenshot " + shot("detail-previous.png") + "\n" +
                   dump("detail-previous.txt") +
                   "tap @closeButton\nwait 40\ntap @closeButton\nwait 40\ntap @cancelButton\nwait 60\nquit\n"),
              0)
        << output;
    EXPECT_EQ(shownText("book.txt", "cell0/mc/nameText"), "Standard Sheep");
    EXPECT_EQ(shownText("book.txt", "pageText"), "1/12");
    EXPECT_EQ(shownText("page2.txt", "pageText"), "2/12");
    EXPECT_EQ(count("SheepDetailPop.willAppear"), 1u) << "kind 3's cell, not caught, opened nothing";
    EXPECT_EQ(shownText("detail.txt", "detail/noText"), "12");
    EXPECT_EQ(shownText("detail-next.txt", "detail/noText"), "1") << "past the last caught kind to the first";
    EXPECT_EQ(shownText("detail-back.txt", "detail/noText"), "12");
    EXPECT_EQ(shownText("detail-previous.txt", "detail/noText"), "5");
    EXPECT_EQ(shownText("detail-previous.txt", "detail/countText"), "2");
    for (const char* popup : {"SheepDetailPop", "PictureBookPop", "SheepMoveListPop"})
        EXPECT_EQ(count(std::string(popup) + ".didDisappear"), 1u) << popup;
    EXPECT_EQ(saved("cageSheepDataList"), "") << "cancel moves nothing";
    for (const char* name : {"cage-list.png", "book.png", "book-page2.png", "detail.png", "detail-previous.png"})
        EXPECT_TRUE(shotTaken(name)) << name;
}

}  // namespace tovinka::testing
