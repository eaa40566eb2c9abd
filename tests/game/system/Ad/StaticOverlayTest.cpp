/*
 * Tests the static overlay, which covers the scene either when asked for or after a minute without
 * input. The idle count grows by one per frame while the trigger is on, and it stands still during
 * a suspension or while the overlay is shown. Showing it raises it to the top of the root, mutes
 * the sound and takes over the native MRec; closing it undoes all three. The tests step exact
 * numbers of frames, since the count depends on frames and not on time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AdsFixture.h"
#include "lib/InterAdMC.h"
#include "lib/SoundMaster.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"

namespace tovinka::testing {

// The static overlay on a booted Android phone whose MRec is ready, the idle trigger switched on as a
// farm scene does (the title switches it off).
class StaticOverlayTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        bootAs("android:13");
        // Fatal, because the helpers below use the overlay without checking it for null.
        ASSERT_NE(overlay(), nullptr);
        ads().setHouchiOn(true);
    }
    lib::InterAdMC* overlay() { return ads().interAdMC(); }
    int limit() { return overlay()->houchiLimit(); }
    // The overlay's place among the root's children.
    int indexInRoot() { return main->getChildIndex(overlay()); }
    // A pointer move over the scene: it reaches the root on its way up.
    void moveOnRoot() { stage->pointerMove(0, 320, 600); }
    platform::Rect mrec() {
        const auto boxes = views("MRec");
        return boxes.empty() ? platform::Rect{} : boxes[0].rect;
    }
};

TEST_F(StaticOverlayTest, AMinuteOfFramesWithoutInputRaisesItAndAMoveStartsTheCountAgain) {
    EXPECT_EQ(limit(), 60 * 30) << "60 seconds at the stage's 30 frames per second";
    // One frame short of the limit, so the test catches a count that fires a frame early. The
    // single frame() further down then checks that it fires exactly on time.
    frames(limit() - 1);
    EXPECT_FALSE(overlay()->isShown());
    moveOnRoot();
    EXPECT_EQ(overlay()->houchiCount(), 0);
    frames(limit() - 1);
    EXPECT_FALSE(overlay()->isShown());
    frame();
    EXPECT_TRUE(overlay()->isShown());
    EXPECT_EQ(logCount("interAdStartCallback() @ 静止インステ開始。 区分: Houchi"), 1u);
    // Raising the overlay already clears the count.
    EXPECT_EQ(overlay()->houchiCount(), 0);
    // More frames than a full limit, so a count still running behind the overlay would have raised
    // it a second time.
    frames(limit() + 10);
    EXPECT_EQ(logCount("interAdStartCallback() @ 静止インステ開始。 区分: Houchi"), 1u) << "no count while shown";

    ads()._stop_interAdMC();
    EXPECT_EQ(logCount("interAdEndCallback() @ 静止インステ終了。 区分: Houchi"), 1u);
    frames(limit() - 1);
    EXPECT_FALSE(overlay()->isShown()) << "a full minute again after closing";
    frame();
    EXPECT_TRUE(overlay()->isShown());
}

TEST_F(StaticOverlayTest, ASuspensionHoldsTheCountWithoutClearingIt) {
    frames(100);
    ASSERT_EQ(overlay()->houchiCount(), 100);
    // The flag only pauses the count: after 50 suspended frames it is still 100, and the next free
    // frame makes it 101.
    main->chudanFlg = 1;
    frames(50);
    EXPECT_EQ(overlay()->houchiCount(), 100);
    main->chudanFlg = 0;
    frame();
    EXPECT_EQ(overlay()->houchiCount(), 101);
}

TEST_F(StaticOverlayTest, WhileShownNothingCountsAndClosingStartsAgainFromZero) {
    frames(100);
    ads()._start_interAdMC("SceneChange");
    frames(50);
    // An overlay that was asked for leaves the count at 100 while it is shown, and closing it sets
    // the count to 0. Without that, the idle trigger would fire 100 frames too early afterwards.
    EXPECT_EQ(overlay()->houchiCount(), 100);
    ads()._stop_interAdMC();
    EXPECT_EQ(overlay()->houchiCount(), 0);
}

TEST_F(StaticOverlayTest, SwitchingOnTwiceStillCountsOneStepPerFrame) {
    // SetUp has switched it on once already. If each call added another counter, ten frames would
    // give 30 instead of 10.
    ads().setHouchiOn(true);
    ads().setHouchiOn(true);
    frames(10);
    EXPECT_EQ(overlay()->houchiCount(), 10);
    ads().setHouchiOn(false);
    frames(10);
    EXPECT_EQ(overlay()->houchiCount(), 0);
    EXPECT_FALSE(ads().getHouchiOn());
}

TEST_F(StaticOverlayTest, ShowingAndClosingRestoreTheAdsTheSoundAndThePlaceInTheRoot) {
    auto page = std::make_shared<platform::Shape>();
    page->graphics().beginFill(0x808080);
    page->graphics().drawRect(0, 0, 300, 250);
    // Moves the page's rectangle away from the top, so that its y can be told apart from the
    // overlay's ad area.
    page->setY(120);
    stage->addChild(page);
    ads().showRectan(page.get());
    const platform::Rect atPage = mrec();
    ASSERT_FALSE(atPage.isEmpty());
    EXPECT_EQ(indexInRoot(), 0) << "hidden at the bottom";

    ASSERT_TRUE(ads()._start_interAdMC("Chudan"));
    EXPECT_TRUE(ads()._is_disp_interAdMC());
    EXPECT_TRUE(overlay()->visible());
    EXPECT_EQ(indexInRoot(), main->numChildren() - 1) << "shown on top of every scene and the curtain";
    EXPECT_TRUE(main->soundMaster->sm.isMutedFromSystem());
    EXPECT_FALSE(mrec().isEmpty());
    EXPECT_NE(mrec().y, atPage.y) << "the MRec moved into the overlay's ad area";
    // The second start must not record the MRec's place or log again, or the later close would
    // restore the wrong state.
    ads()._start_interAdMC("Chudan");
    EXPECT_EQ(logCount("区分: Chudan"), 1u) << "showing again only mutes again";

    ads()._stop_interAdMC();
    EXPECT_FALSE(overlay()->visible());
    EXPECT_EQ(indexInRoot(), 0);
    EXPECT_FALSE(main->soundMaster->sm.isMutedFromSystem());
    EXPECT_EQ(mrec().y, atPage.y) << "the page's own MRec is back at its place";
    EXPECT_EQ(logCount("interAdEndCallback() @ 静止インステ終了。 区分: Chudan"), 1u);
    ads()._stop_interAdMC();
    EXPECT_EQ(logCount("interAdEndCallback()"), 1u) << "closing while hidden does nothing";

    // With the page slot closed there is nothing to give the MRec back to, so closing the overlay
    // has to hide it.
    ads().closeRectan();
    ads()._start_interAdMC("SceneChange");
    ads()._stop_interAdMC();
    EXPECT_TRUE(mrec().isEmpty()) << "without a page MRec the rectangle is hidden";
}

TEST_F(StaticOverlayTest, TheCloseButtonClosesOnAReleaseWithoutAPressOnIt) {
    ads()._start_interAdMC("SceneChange");
    auto button = overlay()->getChildAs<platform::MovieClip>("close_btn");
    ASSERT_NE(button, nullptr);
    const auto at = where(*button);
    // The press lands elsewhere and only the release is on the button, so a handler that waits for
    // a full click would not close the overlay.
    stage->pointerDown(0, 320, 900);
    stage->pointerUp(0, at.x, at.y);
    frame();
    EXPECT_FALSE(overlay()->isShown());
}

TEST_F(StaticOverlayTest, TheDecorationDrivesItsSheepByFrame) {
    auto decoration = overlay()->getChildAs<platform::MovieClip>("decoration");
    ASSERT_NE(decoration, nullptr);
    auto sheep = decoration->getChildAs<platform::MovieClip>("hi");
    ASSERT_NE(sheep, nullptr);
    // Neighbouring rows have different labels, so a frame that fails to drive the sheep shows up
    // as the label left by the row before.
    const std::pair<int, const char*> rows[] = {{1, "walk"}, {37, "stay"}, {43, "walk"}, {54, "jump"},
                                                {70, "walk"}, {127, "stay"}, {144, "jump"}, {160, "walk"}};
    for (const auto& [at, label] : rows) {
        // The jump skips the frames in between, and the label is read without stepping a frame, so
        // it must be set as the decoration arrives.
        decoration->gotoAndPlay(at);
        EXPECT_EQ(sheep->currentLabel(), label) << "decoration frame " << at;
    }
}

}  // namespace tovinka::testing
