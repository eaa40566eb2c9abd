/*
 * Checks how the area selection turns the remembered page index into what is on screen: the pages
 * in the container's two slots, the slot in view, the text and the arrows. A turn changes the
 * index on the frame of the tap, while the container's move and the lock on the arrows run on for
 * some frames. The other tests cover the areas on each page, the ways out of the scene and the
 * layout on a taller screen. The player state is set in enter() before the scene starts, so a test
 * that needs another state leaves for GameScene and enters again.
 */
#include <string>
#include <vector>

#include "CaptureSelectFixture.h"
#include "platform/display/TextField.h"
#include "scenes/Common/CaptureHeader.h"

namespace tovinka::testing {

using scenes::CaptureAreaSelect::AreaPage;

class PagesTest : public CaptureSelectFixture {};

// Runs one full visit per row. An index outside the pages is brought to the nearest one: 5 of 4
// pages shows 3, 9 of 6 shows 5, and -1 shows 0.
TEST_F(PagesTest, ASavedPageIndexPicksTheSlotsTheRestingFrameTheTextAndTheArrows) {
    struct Case {
        bool expanded;
        int32_t saved;
        int32_t shown;
        int left;
        int right;
        bool movedRight;
        const char* text;
        bool leftArrow;
        bool rightArrow;
    };
    // Pages 0 to 2 rest in the left slot with the next page on the right; from page 3 on, the page
    // rests in the right slot with the one before it on the left. Saved 2 and saved 3 therefore
    // fill the slots alike, with pages 2 and 3, and differ only in the slot in view.
    const std::vector<Case> cases = {
        {false, 0, 0, 0, 1, false, "1/4", false, true},  {false, 1, 1, 1, 2, false, "2/4", true, true},
        {false, 2, 2, 2, 3, false, "3/4", true, true},   {false, 3, 3, 2, 3, true, "4/4", true, false},
        {false, 4, 3, 2, 3, true, "4/4", true, false},   {false, 5, 3, 2, 3, true, "4/4", true, false},
        {false, -1, 0, 0, 1, false, "1/4", false, true}, {true, 0, 0, 0, 1, false, "1/6", false, true},
        {true, 2, 2, 2, 3, false, "3/6", true, true},    {true, 3, 3, 2, 3, true, "4/6", true, true},
        {true, 4, 4, 3, 4, true, "5/6", true, true},     {true, 5, 5, 4, 5, true, "6/6", true, false},
        {true, 9, 5, 4, 5, true, "6/6", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + (c.expanded ? " of 6" : " of 4"));
        platform::Log::clearHistory();
        enter([&](Pro& p) {
            // Written in each case, false included, because the player state carries over from the
            // row before.
            p.progress().setFinished(Tutorial::Expansion1, c.expanded);
            p.screens().rememberCaptureAreaPage(c.saved);
        });
        EXPECT_EQ(scene->pageCount(), c.expanded ? 6u : 4u);
        EXPECT_EQ(pro().screens().lastSelectedCaptureAreaPageIndex(), c.shown);
        EXPECT_EQ(pageIn(*scene->leftPage), c.left);
        EXPECT_EQ(pageIn(*scene->rightPage), c.right);
        EXPECT_EQ(scene->pageContainer->currentLabel() == "moved_right", c.movedRight);
        EXPECT_EQ(scene->pageContainer->currentFrame() == 1, !c.movedRight);
        EXPECT_EQ(scene->pageText->text(), c.text);
        EXPECT_EQ(scene->leftButton->visible(), c.leftArrow);
        EXPECT_EQ(scene->leftButtonTapArea->visible(), c.leftArrow);
        EXPECT_EQ(scene->rightButton->visible(), c.rightArrow);
        EXPECT_EQ(scene->rightButtonTapArea->visible(), c.rightArrow);
        // The log line must appear exactly when the index was corrected: saved 4 of 4 pages shows
        // 3 and logs "saved page 4", while saved 3 logs nothing.
        EXPECT_EQ(c.saved != c.shown, logged("saved page " + std::to_string(c.saved)));
        // Leaving makes the next enter() wait for a new scene; otherwise its check on the started
        // scene could be met by the old one.
        main->sceneController->toScene("GameScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 120));
    }
}

// Follows two turns to the right and one to the left. The first needs no refill, as pages 0 and 1
// already fill the slots. The second starts from page 1 in the right slot, so the slots are
// refilled with 1 and 2 before the container moves right again.
TEST_F(PagesTest, ATurnWritesTheIndexAtOnceAndLocksTheArrowsForTenFrames) {
    enter();
    tapAt(scene->rightButtonTapArea);
    EXPECT_EQ(pro().screens().lastSelectedCaptureAreaPageIndex(), 1);
    EXPECT_TRUE(sounding("BUTTON"));
    EXPECT_EQ(scene->rightButton->currentLabel(), "push");
    EXPECT_EQ(scene->pageContainer->currentLabel(), "move_right");
    EXPECT_EQ(pageIn(*scene->leftPage), 0);
    EXPECT_EQ(pageIn(*scene->rightPage), 1);
    EXPECT_EQ(scene->pageText->text(), "2/4");
    EXPECT_TRUE(scene->isPageSwitching);

    // A second tap within the lock turns nothing.
    tapAt(scene->rightButtonTapArea);
    tapAt(scene->leftButtonTapArea);
    EXPECT_EQ(pro().screens().lastSelectedCaptureAreaPageIndex(), 1);
    const int locked = framesUntil([this] { return !scene->isPageSwitching; }, 20);
    // Each tapAt() plays one frame, so the turn and the two ignored taps have used three, and
    // framesUntil() should count the other seven.
    EXPECT_EQ(locked + 3, static_cast<int>(Scene::PAGE_TURN_FRAMES)) << "three of the ten frames were the taps";
    EXPECT_EQ(scene->pageContainer->currentLabel(), "moved_right");

    tapAt(scene->rightButtonTapArea);
    EXPECT_EQ(pro().screens().lastSelectedCaptureAreaPageIndex(), 2);
    EXPECT_EQ(pageIn(*scene->leftPage), 1);
    EXPECT_EQ(pageIn(*scene->rightPage), 2);
    // Twelve frames outlast the ten of the lock, so the next tap is taken.
    frames(12);
    tapAt(scene->leftButtonTapArea);
    EXPECT_EQ(pro().screens().lastSelectedCaptureAreaPageIndex(), 1);
    EXPECT_EQ(scene->leftButton->currentLabel(), "push");
    EXPECT_EQ(scene->pageContainer->currentLabel(), "move_left");
    EXPECT_EQ(pageIn(*scene->leftPage), 1);
    EXPECT_EQ(pageIn(*scene->rightPage), 2);
    frames(12);
    EXPECT_EQ(scene->pageContainer->currentFrame(), 1) << "move_left ends on the left slot";
    EXPECT_EQ(scene->pageText->text(), "2/4");
}

TEST_F(PagesTest, TheArrowsStopAtTheFirstAndTheLastPage) {
    enter([](Pro& p) { p.screens().rememberCaptureAreaPage(3); });
    // Called directly because the right arrow is hidden on the last page; this tests the method's
    // own limit. The refused turn must not start the lock either.
    scene->tapRightButton();
    EXPECT_EQ(pro().screens().lastSelectedCaptureAreaPageIndex(), 3);
    EXPECT_FALSE(scene->isPageSwitching);
    // Three turns lead from page 3 to page 0. The frame in tapAt() and the ten after it outlast
    // the lock, without which the next tap would be dropped.
    for (int i = 0; i < 3; ++i) {
        tapAt(scene->leftButtonTapArea);
        frames(10);
    }
    EXPECT_EQ(pro().screens().lastSelectedCaptureAreaPageIndex(), 0);
    EXPECT_FALSE(scene->leftButtonTapArea->visible());
    scene->tapLeftButton();
    EXPECT_EQ(pro().screens().lastSelectedCaptureAreaPageIndex(), 0);
}

// A page holds four consecutive areas, so page 2 starts at 9 and its third icon is area 11. Page 5
// has only area 21; its other places hold 0, which stands for no area and hides the icon.
TEST_F(PagesTest, EachPageHoldsItsFourAreasAndTheSixthAreaTwentyOneAlone) {
    struct Case {
        uint32_t page;
        std::vector<uint32_t> areas;
        int frame;
    };
    const std::vector<Case> cases = {{0, {1, 2, 3, 4}, 1},     {1, {5, 6, 7, 8}, 1},    {2, {9, 10, 11, 12}, 1},
                                     {3, {13, 14, 15, 16}, 1}, {4, {17, 18, 19, 20}, 1}, {5, {21, 0, 0, 0}, 2}};
    enter([](Pro& p) { p.progress().finish(Tutorial::Expansion1); });
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        const AreaPage& page = *scene->pages.at(c.page);
        EXPECT_EQ(page.currentFrame(), c.frame);
        EXPECT_EQ(page.background->currentFrame(), static_cast<int>(c.page) + 1);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(page.areaNos[k], c.areas[k]);
            // areaNoOf() counts the places on a page from 1, while areaNos and icons count from 0.
            EXPECT_EQ(AreaPage::areaNoOf(c.page, k + 1), c.areas[k]);
            EXPECT_EQ(page.icons[k]->visible(), c.areas[k] != 0);
            if (c.areas[k] != 0) {
                EXPECT_EQ(page.icons[k]->noText->text(), std::to_string(c.areas[k]));
            }
        }
    }
    const auto& single = *scene->pages[5]->icons[0];
    const auto& first = *scene->pages[0]->icons[0];
    EXPECT_GT(single.scaleX(), first.scaleX()) << "the single-icon layout";
}

TEST_F(PagesTest, BackLeadsToTheFarmWithThePageKeptAndAnUnlockedAreaIntoTheCaptureGame) {
    enter([](Pro& p) {
        p.screens().rememberCaptureAreaPage(1);
        p.addUnlockedCaptureArea(6);
    });
    tapAt(iconOf(1, 6));
    EXPECT_EQ(pro().screens().lastSelectedCaptureAreaNo(), 6);
    ASSERT_TRUE(runUntil([this] { return startedScene() == "CaptureGameScene"; }, 120));
    EXPECT_EQ(saved("lastSelectedCaptureAreaPageIndex"), "1");
    // Enters without preparing a page, so page 1 can only come from what the first visit left
    // behind.
    enter();
    EXPECT_EQ(pageIn(*scene->leftPage), 1);
    EXPECT_EQ(scene->pageText->text(), "2/4");
    tapAt(scene->backButtonTapArea);
    ASSERT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 120));
}

TEST_F(PagesTest, TheLayoutFollowsTheScreensExtraHeight) {
    enter();
    struct Place {
        std::shared_ptr<platform::DisplayObject> part;
        double y;
    };
    // Reads the scene at the time of the call, since enter() replaces it. The heights are stored
    // as plain numbers, so the first set stays valid for comparison after its scene is left.
    const auto places = [this] {
        return std::vector<Place>{{scene->header, scene->header->y()},
                                  {scene->amiStockMc, scene->amiStockMc->y()},
                                  {scene->toamiStockMc, scene->toamiStockMc->y()},
                                  {scene->pictureBookButton, scene->pictureBookButton->y()},
                                  {scene->pagination, scene->pagination->y()},
                                  {scene->backButton, scene->backButton->y()},
                                  {scene->backButtonTapArea, scene->backButtonTapArea->y()},
                                  {scene->footerAdFrame, scene->footerAdFrame->y()}};
    };
    const auto flat = places();
    main->sceneController->toScene("GameScene");
    ASSERT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 120));
    // Set between the two visits, so that the second scene is laid out with it from the start.
    main->adjY = 60;
    enter();
    const auto tall = places();
    // In the order of places(). With 60 extra, the header goes up by the full amount, the stock
    // displays, picture book button and pagination go down by half, and the back button and ad
    // frame go down by all of it.
    const std::vector<double> moved = {-60, 30, 30, 30, 30, 60, 60, 60};
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_DOUBLE_EQ(tall[i].y - flat[i].y, moved[i]) << tall[i].part->name();
    }
}

}  // namespace tovinka::testing
