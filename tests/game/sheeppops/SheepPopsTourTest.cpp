/*
 * Plays whole visits to the sheep popups on the booted game, with real taps and frame steps, and
 * writes pictures on the way. A test sets up farm, lists and capacity first, then builds the
 * popup, adds it to the kept list, hooks its playLoop() into popLoop, initializes it and shows it.
 * The checks read both the popup's own tables and the game data behind them, so they cover what a
 * tap changes at once and what only execute or cancel settles.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Sheep.h"
#include "data/SheepData.h"
#include "game/sheeppops/SheepPopsFixture.h"
#include "platform/render/Renderer.h"
#include "scenes/Common/SheepDetailPop/SheepDetailPop.h"
#include "scenes/Common/SheepListPop/SheepListPop.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListContent.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListPop.h"
#include "scenes/PictureBook/Cell.h"
#include "scenes/PictureBook/PictureBookPop.h"

namespace tovinka::testing {
namespace {

using scenes::Common::SheepListPop::SheepListPop;
using scenes::Common::SheepMoveListPop::SheepMoveListContent;
using scenes::Common::SheepMoveListPop::SheepMoveListPop;

// The popups as a player goes through them on the booted game, shown by a presenter standing in for
// their owner's and carried out as the farm does; a picture of each goes to shots/sheeppops/ in the
// build folder.
class SheepPopsTourTest : public SheepPopsFixture {
protected:
    void SetUp() override {
        SheepPopsFixture::SetUp();
        shots = std::filesystem::path(TOVINKA_BINARY_DIR) / "shots" / "sheeppops";
        std::filesystem::create_directories(shots);
    }
    // Kept popups are disposed before the base teardown, while the game they were built on is
    // still there. A popup left out of the list is not disposed here.
    void TearDown() override {
        for (const auto& pop : kept) pop->dispose();
        SheepPopsFixture::TearDown();
    }
    // The picture is not compared with anything: the size check only catches a file too small to
    // hold a real image. The write is asserted first because file_size() throws when the file
    // doesn't exist.
    void shoot(const std::string& name) {
        renderer.render(*stage);
        const auto path = (shots / name).string();
        ASSERT_TRUE(renderer.writePng(path)) << path;
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
    data::FieldManager& field() { return *main->gameManager->fieldManager; }
    // Taps a row arrow: press and release over it.
    void tapArrow(const std::shared_ptr<platform::DisplayObject>& arrow) { tapOn(arrow); }
    // Returns null when the table has no row of that kind. The tests dereference the result
    // directly, so they ask only for kinds they have put in.
    std::shared_ptr<SheepMoveListContent> row(SheepMoveListPop& pop, uint32_t kind) {
        for (const auto& r : pop.rows()) {
            if (r->level == kind) return r;
        }
        return nullptr;
    }

    std::filesystem::path shots;
    platform::Renderer renderer;
    std::vector<std::shared_ptr<lib::PopUp::BasePopUp>> kept;
};

TEST_F(SheepPopsTourTest, OverCapacityTheListIsTheWayOnAndItsMovesReachTheSave) {
    while (!field().allSheep.empty()) field().removeSheep(*field().allSheep.back());
    for (uint32_t no : {2u, 2u, 2u, 3u}) ASSERT_NE(field().addSheep(no, true), nullptr);
    pro().sheepLists().replace(SheepLists::Place::Waiting, {data::SheepData(5, false)});
    pro().sheepLists().replace(SheepLists::Arrival::MixedKind, {7, 7});
    pro().sheepLists().clear(SheepLists::Place::Cage);
    // Four sheep on the farm, one waiting and two mixed arrivals make 7 against a capacity of 3,
    // which is why 4 moves remain below.
    pro().facilities().setSheepCapacity(3);
    auto pop = std::make_shared<SheepMoveListPop>();
    kept.push_back(pop);
    // Stands in for the farm's part of the work: the popup only hands over its table, and the
    // sheep move, the sales figures follow and the save is written here.
    pop->tapMoveButtonCallback = [this](const SheepMoveListPop::Table& rows) {
        for (const auto& r : rows) field().moveSheep(r[0], r[3], r[4]);
        pro().updateSalesPerDayAndSheepSales();
        pro().saveData();
    };
    popLoop = [pop] { pop->playLoop(); };
    pop->initializeForCapacityOver();
    show(pop);
    shoot("over.png");
    EXPECT_EQ(pop->remainingMoveCount(), 4u);
    tapOn(pop->getChildByName("executeButton"));
    EXPECT_FALSE(pop->shouldClose()) << "execute waits for the farm to be within capacity";
    // A mixed arrival goes by a tap, two of kind 2 by a held arrow.
    tapArrow(row(*pop, 7)->right());
    const auto held = row(*pop, 2)->right();
    const auto at = where(*held);
    stage->pointerDown(0, at.x, at.y);
    // Holds the arrow for at most 7 frames and lets go as soon as two sheep are chosen, so that
    // the repeat doesn't take the third.
    for (int i = 0; i < 7 && pop->sheepNoList[0][2] < 2; ++i) step();
    stage->pointerUp(0, at.x, at.y);
    step();
    // The kind comes first. Of the three sheep of kind 2, one is left and two are chosen. Entries
    // 0, 3 and 4 are what the callback passes to moveSheep().
    EXPECT_EQ(pop->sheepNoList[0], (std::vector<uint32_t>{2, 1, 2, 0, 2}));
    tapArrow(row(*pop, 7)->right());
    // One of kind 7, two of kind 2 and another of kind 7 are the 4 moves needed, so execute now
    // goes through.
    EXPECT_EQ(pop->remainingMoveCount(), 0u);
    shoot("over_moved.png");
    tapOn(pop->getChildByName("executeButton"));
    EXPECT_TRUE(pop->isExecuted);
    untilGone();
    EXPECT_EQ(pro().sheepLists().size(SheepLists::Place::Cage), 4u);
    EXPECT_LE(pro().totalSheepCount(), pro().totalSheepCapacity());
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Arrival::MixedKind))
        << "both mixed arrivals went to the cage";
    const auto cage = saved("cageSheepDataList");
    ASSERT_TRUE(cage.has_value());
    // The saved text has one line break for each sheep in the cage: two of kind 2 and two of kind
    // 7.
    EXPECT_EQ(std::count(cage->begin(), cage->end(), '\n'), 4) << *cage;
}

TEST_F(SheepPopsTourTest, TheCageListOpensTheBookWhosePagesAndDetailArrowsStepThroughTheCaughtKinds) {
    caught({{1, 6}, {2, 3}, {14, 1}, {40, 2}});
    while (!field().allSheep.empty()) field().removeSheep(*field().allSheep.back());
    for (uint32_t no : {1u, 1u, 2u, 14u}) ASSERT_NE(field().addSheep(no, true), nullptr);
    pro().facilities().setSheepCapacity(10);
    auto pop = std::make_shared<SheepMoveListPop>();
    kept.push_back(pop);
    popLoop = [pop] { pop->playLoop(); };
    pop->initializeForCage();
    show(pop);
    // Chooses one sheep but never executes, so the cancel at the end has something to throw away.
    tapArrow(row(*pop, 1)->right());
    shoot("cage.png");
    tapOn(pop->getChildByName("pictureBookButton"));
    auto book = pop->pictureBook();
    ASSERT_NE(book, nullptr);
    // Each popup presents the next one: the list's presenter shows the book and the book's
    // presenter shows the detail, so each wait must ask the right owner.
    untilShown(pop->presenter());
    shoot("book.png");
    tapOn(book->getChildByName("pageRightTapArea"));
    EXPECT_EQ(book->pageIndex, 1u);
    shoot("book_page2.png");
    // Index 4 on the second page fits nine kinds to a page: 9 + 4 + 1 = 14.
    tapOn(book->cells[4]);  // kind 14
    ASSERT_NE(book->detail(), nullptr);
    untilShown(book->presenter());
    EXPECT_EQ(book->detail()->sheepNo, 14u);
    shoot("detail.png");
    // The arrows skip kinds that were never caught and wrap at both ends: right goes from 14 to 40
    // and then to 1, and left goes from 1 back to 40.
    tapOn(book->detail()->getChildByName("rightButton"));
    EXPECT_EQ(book->detail()->sheepNo, 40u);
    tapOn(book->detail()->getChildByName("rightButton"));
    EXPECT_EQ(book->detail()->sheepNo, 1u);
    tapOn(book->detail()->getChildByName("leftButton"));
    EXPECT_EQ(book->detail()->sheepNo, 40u);
    shoot("detail_paged.png");
    book->detail()->close();
    // Gives the detail time to leave before the book under it is closed, and the book the same
    // before the list is tapped.
    for (int i = 0; i < 30; ++i) step();
    book->close();
    for (int i = 0; i < 30; ++i) step();
    tapOn(pop->getChildByName("cancelButton"));
    untilGone();
    EXPECT_FALSE(pop->isExecuted);
    EXPECT_EQ(field().allSheep.size(), 4u);
}

TEST_F(SheepPopsTourTest, AnAreasSheepList) {
    caught({{7, 5}, {9, 1}});
    auto pop = std::make_shared<SheepListPop>();
    kept.push_back(pop);
    popLoop = [pop] { pop->playLoop(); };
    pop->initialize(2);
    show(pop);
    shoot("area_list.png");
    // The popup is initialized again while it is showing, now with a fixed list of kinds. Kind 7
    // has been caught and kind 8 has not, so the picture covers both.
    pop->initialize(2, std::vector<uint32_t>{7, 8});
    shoot("stage_list.png");
    tapOn(pop->closeButtonClip());
    untilGone();
}

}  // namespace
}  // namespace tovinka::testing
