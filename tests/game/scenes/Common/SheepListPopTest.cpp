/*
 * Checks the popup that lists the sheep kinds of a capture area: how known and unknown kinds look,
 * which rows carry the on-stage mark, where the rows stand, and how the popup closes. Calling
 * initialize with an area, and optionally the kinds now on stage, rebuilds the rows, which the
 * tests then read through rows(). The areas used are 1, with kinds 1 to 6, and 2, with kinds 7 to
 * 13.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "game/scenes/Common/SheepPopsFixture.h"
#include "platform/core/Log.h"
#include "scenes/Common/SheepListPop/SheepListContent.h"
#include "scenes/Common/SheepListPop/ScrollContainer.h"
#include "scenes/Common/SheepListPop/SheepListPop.h"
#include "scenes/Common/SheepListPop/Spacer.h"

namespace tovinka::testing {
namespace {

using scenes::Common::SheepListPop::SheepListContent;
using scenes::Common::SheepListPop::ListRow;
using scenes::Common::SheepListPop::ScrollContainer;
using scenes::Common::SheepListPop::SheepListPop;
using scenes::Common::SheepListPop::Spacer;

class SheepListPopTest : public SheepPopsFixture {
protected:
    void SetUp() override {
        SheepPopsFixture::SetUp();
        pop = std::make_shared<SheepListPop>(*main->services());
        popLoop = [this] { pop->playLoop(); };
    }
    void TearDown() override {
        pop->dispose();
        SheepPopsFixture::TearDown();
    }
    const std::vector<std::shared_ptr<SheepListContent>>& rows() { return pop->list()->contents(); }

    std::shared_ptr<SheepListPop> pop;
};

TEST_F(SheepListPopTest, UncaughtKindsAreDarkUnnamedSilhouettesButKindOneIsAlwaysKnown) {
    caught({{3, 4}});
    pop->initialize(1);
    // Fatal on a mismatch, since the loop below indexes the rows by case.
    ASSERT_EQ(rows().size(), 6u);
    struct Case {
        uint32_t no;
        bool known;
        const char* count;
    };
    // Kind 1 is known with a count of 0 although it was never caught. The empty counts belong to
    // unknown kinds, whose count is hidden and not compared.
    const std::vector<Case> cases = {{1, true, "0"}, {2, false, ""}, {3, true, "4"}, {4, false, ""},
                                     {5, false, ""}, {6, false, ""}};
    const auto& master = *main->master->sheep;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.no);
        const auto& row = rows()[i];
        EXPECT_EQ(row->sheepNo, c.no);
        EXPECT_EQ(row->background->currentLabel(), c.known ? "captured" : "not_captured");
        EXPECT_EQ(row->rankIcon->currentLabel(), master.rank(c.no));
        EXPECT_EQ(row->sheepIcon->currentLabel(), master.variety(c.no));
        // A multiplier of 0.2 darkens the icon to a silhouette while it still stands on the frame
        // of its own variety.
        EXPECT_DOUBLE_EQ(row->sheepIcon->colorTransform().redMultiplier, c.known ? 1.0 : 0.2);
        EXPECT_DOUBLE_EQ(row->sheepIcon->colorTransform().blueMultiplier, c.known ? 1.0 : 0.2);
        EXPECT_EQ(textOf(row.get(), "nameText"), c.known ? master.name(c.no) : "???");
        EXPECT_EQ(shown(row.get(), "countText"), c.known);
        EXPECT_EQ(shown(row.get(), "descriptionLabel"), c.known);
        if (c.known) {
            EXPECT_EQ(textOf(row.get(), "countText"), c.count);
        }
    }
    // A row filled again for a caught kind takes its colours back.
    rows()[1]->setParam(2, 1, false);
    // This row was a dark silhouette for the same kind a moment ago, so the tint must be undone
    // and not just left unset.
    EXPECT_DOUBLE_EQ(rows()[1]->sheepIcon->colorTransform().greenMultiplier, 1.0);
    EXPECT_EQ(textOf(rows()[1].get(), "nameText"), master.name(2));
}

TEST_F(SheepListPopTest, TheOnStageMarkSitsOnExactlyTheKindsPassed) {
    caught({{7, 2}});
    struct Case {
        const char* what;
        std::optional<std::vector<uint32_t>> onStage;
        std::vector<bool> marks;  // kinds 7 to 13
    };
    // No list and an empty list both give no marks. In the second case 8 comes before 7 and 99 is
    // not in the area, so neither the order nor a foreign kind may disturb the marks.
    const std::vector<Case> cases = {
        {"from the area selection", std::nullopt, {false, false, false, false, false, false, false}},
        {"from the capture stage", std::vector<uint32_t>{8, 7, 99}, {true, true, false, false, false, false, false}},
        {"an empty stage", std::vector<uint32_t>{}, {false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pop->initialize(2, c.onStage);
        ASSERT_EQ(rows().size(), c.marks.size());
        for (size_t i = 0; i < c.marks.size(); ++i) EXPECT_EQ(rows()[i]->existsIcon->visible(), c.marks[i]) << i;
    }
}

TEST_F(SheepListPopTest, RowsGoTwoALineWithALoneLastRowInTheLeftColumn) {
    struct Case {
        uint32_t area;
        size_t rows;
        size_t lines;
    };
    // Two rows a line: seven rows need four lines, the last holding one row, and six need three.
    // Going from seven to six also makes the list shrink.
    for (const Case& c : std::vector<Case>{{2, 7, 4}, {1, 6, 3}}) {
        SCOPED_TRACE(c.area);
        pop->initialize(c.area);
        ASSERT_EQ(rows().size(), c.rows);
        // Running top of the current line, starting below the space kept at the head of the list.
        double bottom = Spacer::HEIGHT;
        for (size_t i = 0; i < rows().size(); ++i) {
            const auto& row = rows()[i];
            EXPECT_DOUBLE_EQ(row->x(), i % 2 == 0 ? 130 : 389) << i;
            EXPECT_DOUBLE_EQ(row->y(), 122 + bottom) << i;
            // The line ends after a right-hand row or after the last row. With seven rows that is
            // at indexes 1, 3, 5 and 6, which makes four advances.
            if (i % 2 == 1 || i + 1 == rows().size()) bottom += row->height() + 8;
        }
        const double pitch = rows()[0]->height() + 8;
        EXPECT_DOUBLE_EQ(bottom, Spacer::HEIGHT + pitch * static_cast<double>(c.lines));
        // The running sum includes a gap of 8 after the last line, which the bottom spacer does
        // not keep.
        EXPECT_DOUBLE_EQ(pop->list()->bottomSpacer()->y(), bottom - 8);
        EXPECT_EQ(pop->list()->bottomSpacer()->parent(), pop->list()->container().get());
        EXPECT_EQ(rows().back()->parent(), pop->list()->container().get());
    }
}

TEST_F(SheepListPopTest, AnAreaWithoutAKindListGivesAnEmptyListAndALogLine) {
    // Fills the list first, so that an area without kinds has to clear six rows.
    pop->initialize(1);
    for (uint32_t area : {0u, 22u}) {
        SCOPED_TRACE(area);
        platform::Log::clearHistory();
        pop->initialize(area);
        EXPECT_TRUE(rows().empty());
        EXPECT_TRUE(platform::Log::contains("SheepListPop: capture area " + std::to_string(area) + " lists no kinds"));
        // With no rows the running position is still the top space, so the spacer stands there
        // less the gap of 8.
        EXPECT_DOUBLE_EQ(pop->list()->bottomSpacer()->y(), Spacer::HEIGHT - 8);
    }
}

TEST_F(SheepListPopTest, TheCloseButtonClosesWithTheCancelSoundOnlyOnceShownAndTheListStartsAtTheTop) {
    pop->initialize(2);
    // Leaves the list scrolled away, so that a return to 0 has to come from the showing.
    pop->list()->container()->setY(-200);
    // Shown through the provider with a single step, so the popup is still appearing when the
    // first tap comes.
    provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
    step();
    EXPECT_DOUBLE_EQ(pop->list()->container()->y(), 0) << "the list scrolls back to the top as it appears";
    quiet();
    tapOn(pop->closeButtonClip());
    EXPECT_FALSE(pop->shouldClose()) << "a tap in the appearance does nothing";
    EXPECT_FALSE(sePlaying("CANCEL"));
    untilShown();
    // The same tap works once the transition has come to rest, which shows that the earlier one
    // was refused because of its timing.
    tapOn(pop->closeButtonClip());
    EXPECT_TRUE(sePlaying("CANCEL"));
    untilGone();
    EXPECT_FALSE(pop->isShowing());
}

}  // namespace
}  // namespace tovinka::testing
