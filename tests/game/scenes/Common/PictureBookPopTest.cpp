/*
 * Drives the picture book popup through its pages, its cells and the detail popup that a cell
 * opens. The usual order is caught() to record catches, initialize() to set up the pages, then
 * showing the book and tapping it; a pageIndex set by hand is followed by refresh() to fill the
 * cells again. The detail popup sits in the book's own presenter, and the book answers its arrows
 * by choosing the next caught kind.
 */
#include <gtest/gtest.h>

#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "game/scenes/Common/SheepPopsFixture.h"
#include "scenes/Common/SheepDetailPop/SheepDetailPop.h"
#include "scenes/PictureBook/Cell.h"
#include "scenes/PictureBook/PictureBookPop.h"

namespace tovinka::testing {
namespace {

using scenes::PictureBook::Cell;
using scenes::PictureBook::PictureBookPop;

class PictureBookPopTest : public SheepPopsFixture {
protected:
    void SetUp() override {
        SheepPopsFixture::SetUp();
        book = std::make_shared<PictureBookPop>(*main->services());
        popLoop = [this] { book->playLoop(); };
    }
    void TearDown() override {
        // The book was built on main's services, so it is disposed before the base fixture tears
        // down.
        book->dispose();
        SheepPopsFixture::TearDown();
    }
    std::shared_ptr<platform::MovieClip> part(const std::string& name) {
        return book->getChildAs<platform::MovieClip>(name);
    }
    size_t visibleCells() {
        size_t n = 0;
        for (const auto& cell : book->cells) n += cell->visible() ? 1 : 0;
        return n;
    }
    // Searches the cells as they are now filled, hidden ones included, and gives nullptr for a
    // kind on another page. That is why openDetail turns to the right page first.
    std::shared_ptr<Cell> cellOf(uint32_t no) {
        for (const auto& cell : book->cells) {
            if (cell->sheepNo == no) return cell;
        }
        return nullptr;
    }
    // Opens the book on the page of kind no and taps its cell.
    void openDetail(uint32_t no) {
        // Kinds count from 1 and pages from 0. With nine cells a page, kind 12 gives (12 - 1) / 9
        // = 1 and kind 100 gives 11. The arithmetic is unsigned, so no must be at least 1.
        book->pageIndex = (no - 1) / PictureBookPop::CELL_COUNT;
        book->refresh();
        tapOn(cellOf(no));
        // A fatal failure here returns from this helper but not from the calling test.
        ASSERT_NE(book->detail(), nullptr);
        untilShown(book->presenter());
    }
    // Needs an open detail popup, since detail() is null until a caught cell has been tapped.
    uint32_t shownKind() { return book->detail()->sheepNo; }

    std::shared_ptr<PictureBookPop> book;
};

TEST_F(PictureBookPopTest, ThePageCountAndTheLastPageFollowTheExpansionFlagReadAtInitialize) {
    struct Case {
        bool expanded;
        const char* firstPage;
        uint32_t maxPageIndex;
        size_t lastPageCells;
        uint32_t lastKind;
    };
    // With nine cells a page, 100 kinds fill 11 pages and leave one kind for index 11; 130 kinds
    // fill 14 pages and leave four for index 14.
    for (const Case& c : std::vector<Case>{{false, "1/12", 11, 1, 100}, {true, "1/15", 14, 4, 130}}) {
        SCOPED_TRACE(c.expanded);
        pro().progress().setFinished(Tutorial::Expansion1, c.expanded);
        book->initialize();
        // The first case ends on page 11, so in the second case this also shows that initialize
        // returns to the first page.
        EXPECT_EQ(book->pageIndex, 0u);
        EXPECT_EQ(book->maxPageIndex, c.maxPageIndex);
        EXPECT_EQ(textOf(book.get(), "pageText"), c.firstPage);
        EXPECT_EQ(visibleCells(), 9u);
        EXPECT_EQ(book->cells[0]->sheepNo, 1u);
        book->pageIndex = c.maxPageIndex;
        book->refresh();
        EXPECT_EQ(visibleCells(), c.lastPageCells);
        EXPECT_EQ(book->cells[c.lastPageCells - 1]->sheepNo, c.lastKind);
        EXPECT_TRUE(book->cells[c.lastPageCells - 1]->visible());
    }
    // The loop ended with the flag set. Clearing it without another initialize must leave the 15
    // pages in place.
    pro().progress().setFinished(Tutorial::Expansion1, false);
    EXPECT_EQ(book->maxPageIndex, 14u) << "the flag is read at initialize only";
}

TEST_F(PictureBookPopTest, PageTapsStepOnePageAndPastEitherEndAreIgnoredSilently) {
    book->initialize();
    show(book);
    EXPECT_FALSE(part("pageLeftButton")->visible());
    EXPECT_TRUE(part("pageRightButton")->visible());
    quiet();
    // The arrow is hidden on the first page but its tap area is tapped all the same, so the popup
    // itself has to refuse the step.
    tapOn(part("pageLeftTapArea"));
    EXPECT_EQ(book->pageIndex, 0u);
    EXPECT_FALSE(sePlaying("BUTTON"));
    tapOn(part("pageRightTapArea"));
    EXPECT_EQ(book->pageIndex, 1u);
    EXPECT_TRUE(sePlaying("BUTTON"));
    EXPECT_EQ(part("pageRightButton")->currentLabel(), "push");
    EXPECT_EQ(textOf(book.get(), "pageText"), "2/12");
    // The first page holds kinds 1 to 9, so page index 1 starts at 10.
    EXPECT_EQ(book->cells[0]->sheepNo, 10u);
    EXPECT_TRUE(part("pageLeftButton")->visible());
    tapOn(part("pageLeftTapArea"));
    EXPECT_EQ(book->pageIndex, 0u);
    EXPECT_EQ(part("pageLeftButton")->currentLabel(), "push");
    for (int i = 0; i < 11; ++i) tapOn(part("pageRightTapArea"));
    EXPECT_EQ(book->pageIndex, 11u);
    EXPECT_FALSE(part("pageRightButton")->visible());
    step(10);
    // The taps that turned pages played BUTTON, so the sounds are quieted before the check that a
    // refused tap makes none.
    quiet();
    tapOn(part("pageRightTapArea"));
    EXPECT_EQ(book->pageIndex, 11u);
    EXPECT_FALSE(sePlaying("BUTTON"));
    EXPECT_EQ(textOf(book.get(), "pageText"), "12/12");
}

TEST_F(PictureBookPopTest, ACellShowsAKindOnlyOnceCaughtKindOneIncluded) {
    // Pairs of kind and count: kind 2 caught three times, kind 5 once. Kind 1 is left out on
    // purpose, because the sheep list treats it as known without a catch and the book must not.
    caught({{2, 3}, {5, 1}});
    book->initialize();
    const auto& master = *main->master->sheep;
    for (uint32_t no = 1; no <= 9; ++no) {
        SCOPED_TRACE(no);
        const auto& cell = book->cells[no - 1];
        const bool isCaught = no == 2 || no == 5;
        EXPECT_EQ(cell->currentLabel(), isCaught ? "captured" : "uncaptured");
        if (!isCaught) continue;
        auto mc = cell->getChildAs<platform::MovieClip>("mc");
        ASSERT_NE(mc, nullptr);
        EXPECT_EQ(mc->getChildAs<platform::MovieClip>("sheepIcon")->currentLabel(), master.variety(no));
        EXPECT_EQ(textOf(mc.get(), "noText"), std::to_string(no));
        EXPECT_EQ(textOf(mc.get(), "nameText"), master.name(no));
    }
    show(book);
    quiet();
    tapOn(book->cells[0]);
    EXPECT_EQ(book->detail(), nullptr) << "kind 1 was never caught";
    EXPECT_FALSE(sePlaying("BUTTON"));
    tapOn(book->cells[4]);
    ASSERT_NE(book->detail(), nullptr);
    EXPECT_TRUE(sePlaying("BUTTON"));
    EXPECT_EQ(shownKind(), 5u);
    EXPECT_TRUE(book->detail()->useArrowButton);
    EXPECT_EQ(book->presenter().currentPopup(), book->detail());
}

TEST_F(PictureBookPopTest, TheDetailArrowsStepThroughTheCaughtKindsWrappingAround) {
    caught({{3, 1}, {7, 2}, {12, 5}});
    book->initialize();
    show(book);
    openDetail(12);
    struct Step {
        bool right;
        uint32_t shows;
    };
    // The ring is 3, 7, 12. From 12 a right tap wraps to 3, and the later left tap from 3 wraps
    // back to 12. Kind 12 is on another page than 3 and 7, so the arrows are not bound to the page
    // shown.
    const std::vector<Step> steps = {{true, 3}, {true, 7}, {true, 12}, {false, 7}, {false, 3}, {false, 12}};
    for (const Step& s : steps) {
        tapOn(book->detail()->getChildAs<platform::MovieClip>(s.right ? "rightButton" : "leftButton"));
        EXPECT_EQ(shownKind(), s.shows) << (s.right ? "right" : "left");
    }
}

TEST_F(PictureBookPopTest, WithOneCaughtKindEitherArrowShowsItAgain) {
    // In a ring of one, the next and the previous kind are both kind 100 itself.
    caught({{100, 1}});
    book->initialize();
    show(book);
    openDetail(100);
    for (const char* arrow : {"leftButton", "rightButton"}) {
        tapOn(book->detail()->getChildAs<platform::MovieClip>(arrow));
        EXPECT_EQ(shownKind(), 100u) << arrow;
    }
}

}  // namespace
}  // namespace tovinka::testing
