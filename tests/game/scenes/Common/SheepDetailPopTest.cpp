/*
 * Checks the sheep detail popup on its own: the choice of background and arrows at initialize, the
 * panel's fields after refresh, and its buttons. The popup reports arrow taps through two
 * callbacks and leaves the choice of the next kind to its owner, which calls refresh with it. One
 * popup is reused within each test, so leftovers from an earlier initialize or refresh would show.
 */
#include <gtest/gtest.h>

#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "game/scenes/Common/SheepPopsFixture.h"
#include "platform/core/Log.h"
#include "scenes/Common/SheepDetailPop/SheepDetail.h"
#include "scenes/Common/SheepDetailPop/SheepDetailPop.h"

namespace tovinka::testing {
namespace {

using scenes::Common::SheepDetailPop::SheepDetailPop;

class SheepDetailPopTest : public SheepPopsFixture {
protected:
    void SetUp() override {
        SheepPopsFixture::SetUp();
        pop = std::make_shared<SheepDetailPop>(*main->services());
        popLoop = [this] { pop->playLoop(); };
    }
    void TearDown() override {
        pop->dispose();
        SheepPopsFixture::TearDown();
    }
    std::shared_ptr<platform::MovieClip> part(const std::string& name) {
        return pop->getChildAs<platform::MovieClip>(name);
    }
    std::string panelText(const char* name) { return textOf(pop->panel().get(), name); }

    std::shared_ptr<SheepDetailPop> pop;
};

TEST_F(SheepDetailPopTest, InitializePutsTheChosenBackgroundLowestTakesTheOtherOutAndSetsTheArrows) {
    struct Case {
        bool blur;
        bool arrows;
    };
    // The same popup goes from white to blur, back to white and to blur again, so a background
    // taken out earlier must be put back. Arrows are turned on and off along the way.
    for (const Case& c : std::vector<Case>{{false, false}, {true, true}, {false, true}, {true, false}}) {
        SCOPED_TRACE(std::string(c.blur ? "blur" : "white") + (c.arrows ? " with arrows" : ""));
        pop->initialize(4, c.blur, c.arrows);
        const auto& chosen = c.blur ? pop->blurLayer() : pop->whiteLayer();
        const auto& other = c.blur ? pop->whiteLayer() : pop->blurLayer();
        EXPECT_EQ(pop->bgLayer(), chosen);
        EXPECT_EQ(pop->getChildAt(0), chosen);
        // The other background must have left the display list altogether, not merely lie hidden.
        EXPECT_EQ(other->parent(), nullptr);
        EXPECT_EQ(pop->useArrowButton, c.arrows);
        for (const char* arrow : {"leftButton", "rightButton"}) {
            EXPECT_EQ(part(arrow)->visible(), c.arrows) << arrow;
            EXPECT_EQ(part(arrow)->mouseEnabled(), c.arrows) << arrow;
        }
    }
}

TEST_F(SheepDetailPopTest, RefreshReplacesEveryFieldOfThePanel) {
    caught({{2, 3}, {40, 12}});
    pop->initialize(2);
    const auto& master = *main->master->sheep;
    // Kept as the reference for kind 2, because the expected sales text is not worked out here.
    const std::string firstSales = panelText("salesText");
    // Going to kind 40 and back to 2 makes a field that is not rewritten show the wrong kind.
    for (uint32_t no : {40u, 2u}) {
        SCOPED_TRACE(no);
        pop->refresh(no);
        EXPECT_EQ(pop->sheepNo, no);
        EXPECT_EQ(panelText("noText"), std::to_string(no));
        EXPECT_EQ(panelText("nameText"), master.name(no));
        EXPECT_EQ(panelText("countText"), no == 2 ? "3" : "12");
        EXPECT_EQ(panelText("descriptionText"), master.description(no));
        EXPECT_EQ(pop->panel()->getChildAs<platform::MovieClip>("rankIcon")->currentLabel(), master.rank(no));
        EXPECT_EQ(pop->panel()->getChildAs<platform::MovieClip>("sheepIcon")->currentLabel(), master.variety(no));
        // Compares two truths: the text must equal the first one for kind 2 and must differ from
        // it for kind 40.
        EXPECT_EQ(panelText("salesText") == firstSales, no == 2);
    }
    platform::Log::clearHistory();
    // Kinds start at 1, so 0 is refused with a log line and the panel keeps kind 2 from the last
    // pass.
    pop->refresh(0);
    EXPECT_TRUE(platform::Log::contains("SheepDetail: no kind 0 to show"));
    EXPECT_EQ(panelText("nameText"), master.name(2)) << "nothing shown for a kind outside the master";
}

TEST_F(SheepDetailPopTest, ArrowsPushThenCallTheOwnerAndTheCloseButtonCloses) {
    caught({{2, 3}});
    int left = 0;
    int right = 0;
    pop->tapLeftButtonCallback = [&left] { ++left; };
    pop->tapRightButtonCallback = [&right] { ++right; };
    pop->initialize(2, false, true);
    show(pop);
    quiet();
    tapOn(part("leftButton"));
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(sePlaying("BUTTON"));
    EXPECT_EQ(part("leftButton")->currentLabel(), "push");
    tapOn(part("rightButton"));
    EXPECT_EQ(right, 1);
    EXPECT_EQ(pop->sheepNo, 2u) << "the popup does not change the kind by itself";
    quiet();
    tapOn(pop->panel()->closeButton);
    EXPECT_TRUE(sePlaying("CANCEL"));
    // The same popup is shown again below, so it must have disappeared first.
    untilGone();
    // Shown without arrows, they take no taps.
    pop->initialize(2);
    show(pop);
    tapOn(part("leftButton"));
    tapOn(part("rightButton"));
    // Both callbacks are still set, so the total staying at 2 means that the taps did not get
    // through.
    EXPECT_EQ(left + right, 2);
}

}  // namespace
}  // namespace tovinka::testing
