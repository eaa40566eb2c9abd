/*
 * Checks the popup that reports a finished grade-up, both for workshops, which show sales, and for
 * landmarks, which show a bonus percentage. A test first puts the facility's number, rank and new
 * grade into the model, then passes the same values to initialize and compares the popup's clips
 * and texts with figures computed from that model. The last test shows the popup through the
 * provider and counts the frames until it may be closed.
 */
#include <gtest/gtest.h>

#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "game/scenes/MainGame/UpgradeFixture.h"
#include "scenes/MainGame/FactoryGradeUpPop/FactoryGradeUpPop.h"
#include "scenes/MainGame/FactoryPop/UpgradeText.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::FactoryGradeUpPop::FactoryGradeUpPop;
using scenes::MainGame::FactoryPop::UpgradeText;

class GradeUpResultTest : public UpgradeFixture {
protected:
    void SetUp() override {
        UpgradeFixture::SetUp();
        result = std::make_shared<FactoryGradeUpPop>(*main->services());
        // Both callbacks capture the fixture and look up result when called, so they reach
        // whichever popup the member holds at that moment.
        popLoop = [this] { result->playLoop(); };
        disposeLoop = [this] { result->dispose(); };
    }
    std::shared_ptr<platform::MovieClip> part(const std::string& name) {
        // Gives null while the popup has no clip or when the part is missing; frameOf and
        // salesText need a popup that has been initialized.
        return result->mc ? result->mc->getChildAs<platform::MovieClip>(name) : nullptr;
    }
    int frameOf(const std::string& icon, const std::string& child) { return clip(part(icon), child)->currentFrame(); }
    std::string salesText(const std::string& name) { return text(part(name), "salesText"); }
    std::string fieldText(const std::string& name) {
        auto* field = dynamic_cast<platform::TextField*>(result->mc->getChildByName(name).get());
        // A missing field gives a text that no amount or percentage can equal, so the comparison
        // fails with a readable message.
        return field ? field->text() : "<none>";
    }

    std::shared_ptr<FactoryGradeUpPop> result;
};

// The popup gets the new grade and works out the old one as one less: grade 2 puts the icons on
// frames 1 and 2, grade 5 on frames 4 and 5. The rank is the same on both sides.
TEST_F(GradeUpResultTest, AWorkshopShowsBothGradesAndTripledSales) {
    putSheep(3);
    const struct {
        uint32_t no, rank, newGrade;
        const char* image;
    } cases[] = {{31, 12, 2, "socks_factory_1"}, {36, 40, 5, "cardigan_factory_1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        setWorkshop(c.no, c.rank, c.newGrade);
        result->initialize(FactoryGradeUpPop::POP_TYPE_FACTORY, c.no, c.rank, c.newGrade);
        EXPECT_EQ(result->popMc->currentLabel(), "factory");
        EXPECT_EQ(clip(part("gradeStar"), "star")->currentFrame(), static_cast<int>(c.newGrade));
        EXPECT_EQ(part("mainImage")->currentLabel(), c.image);
        EXPECT_EQ(frameOf("beforeRankIcon", "frame"), static_cast<int>(c.newGrade - 1));
        EXPECT_EQ(frameOf("afterRankIcon", "frame"), static_cast<int>(c.newGrade));
        EXPECT_EQ(frameOf("beforeRankIcon", "num"), static_cast<int>(c.rank));
        EXPECT_EQ(frameOf("afterRankIcon", "num"), static_cast<int>(c.rank));
        const double before = pro().factorySalesPerDay(c.no, c.rank, c.newGrade - 1);
        const double after = pro().factorySalesPerDay(c.no, c.rank, c.newGrade);
        // With sales of zero the tripling check would hold for any grade, as 3 * 0 = 0.
        ASSERT_GT(before, 0);
        EXPECT_NEAR(after, 3 * before, 1e-9 * after);
        EXPECT_EQ(salesText("beforeSales"), utilities::MoneyUtils::convertToOriginalUnitFormat(before));
        EXPECT_EQ(salesText("afterSales"), utilities::MoneyUtils::convertToOriginalUnitFormat(after));
        // Each amount is centred on its own x of the art (the popup's origin is the stage centre).
        EXPECT_NEAR(part("beforeSales")->x() + part("beforeSales")->width() / 2 + 320,
                    FactoryGradeUpPop::BEFORE_SALES_X, 1e-9);
        EXPECT_NEAR(part("afterSales")->x() + part("afterSales")->width() / 2 + 320,
                    FactoryGradeUpPop::AFTER_SALES_X, 1e-9);
    }
}

// A landmark's icons and star do not follow the grade number as a workshop's do: new grade 2 is
// shown with frame 5 and the grade before it with frame 1. The rank number on the icon is hidden.
TEST_F(GradeUpResultTest, ALandmarkShowsItsBonusDoubled) {
    setLandmark(51, 7, 2);
    result->initialize(FactoryGradeUpPop::POP_TYPE_DECORATION, 51, 7, 2);
    EXPECT_EQ(result->popMc->currentLabel(), "decoration");
    EXPECT_EQ(part("mainImage")->currentLabel(), "signboard_2");
    EXPECT_EQ(clip(part("gradeStar"), "star")->currentFrame(), 5);
    EXPECT_EQ(frameOf("beforeRankIcon", "frame"), 1);
    EXPECT_EQ(frameOf("afterRankIcon", "frame"), 5);
    EXPECT_FALSE(clip(part("afterRankIcon"), "num")->visible());
    const auto& facility = *main->master->facility;
    const double before = facility.rate(51, 7, 1, true);
    const double after = facility.rate(51, 7, 2, true);
    EXPECT_NEAR(after, 2 * before, 1e-12);
    EXPECT_EQ(fieldText("beforePercentageText"), UpgradeText::percentage(before));
    EXPECT_EQ(fieldText("afterPercentageText"), UpgradeText::percentage(after));
}

// The parts come in one after another; the close button is live 90 frames after the popup appeared
// and not a frame before.
TEST_F(GradeUpResultTest, TheCloseButtonWaitsForTheWholeReveal) {
    setWorkshop(31, 3, 2);
    result->initialize(FactoryGradeUpPop::POP_TYPE_FACTORY, 31, 3, 2);
    provider->show(result, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
    untilShown();
    EXPECT_EQ(result->currentLabel(), "show");
    EXPECT_FALSE(result->canClose());
    // A tap during the reveal has to be ignored and not remembered, or the popup would close by
    // itself once the button is live.
    tapOn(result->closeButton);
    EXPECT_FALSE(result->shouldClose());
    int frames = 1;
    // The limit of 200 ends the loop if the button never becomes live; the count below then fails
    // and the test does not hang.
    while (!result->canClose() && frames < 200) {
        step();
        ++frames;
    }
    // untilShown stopped on the frame after the one that ran didAppear.
    EXPECT_EQ(frames, static_cast<int>(FactoryGradeUpPop::TITLE_DELAY_FRAMES + FactoryGradeUpPop::STAR_DELAY_FRAMES +
                                       FactoryGradeUpPop::SOUND_DELAY_FRAMES + FactoryGradeUpPop::POP_DELAY_FRAMES +
                                       FactoryGradeUpPop::CLOSE_DELAY_FRAMES));
    // Only the start of the label is compared, so a later label that begins with the same word
    // passes too.
    EXPECT_EQ(part("title")->currentLabel().substr(0, 4), "show");
    EXPECT_NE(part("pop")->currentLabel(), "hidden");
    tapOn(result->closeButton);
    // By the time the tap returns, the closing may be only requested or already carried out, so
    // any one of these signs is enough.
    EXPECT_TRUE(result->shouldClose() || !provider->isShowingPopup() || !result->isShowing());
}

}  // namespace
}  // namespace tovinka::testing
