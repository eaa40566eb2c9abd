/*
 * These tests attach fake farm views to a running field model and check what each side does to the
 * other. setClips connects the views, playLoop drives the model and through it the views, and
 * removeClips takes them away again. The fakes count calls and keep what they were given, so the
 * tests can compare them with the model's tokens, workshops, unlock buttons and stones.
 */
#include <gtest/gtest.h>

#include "data/Area.h"
#include "data/FallingRainbowStone.h"
#include "data/FirstArea.h"
#include "data/GameManager.h"
#include "data/StandardFactory.h"
#include "data/Wool.h"
#include "support/ProFixture.h"
#include "support/FakeFieldViews.h"
#include "support/FieldFixture.h"

namespace tovinka::testing {
namespace {

using Master = data::Master::Master;

// The new-game farm with the farm view attached and detached as the farm scene does.
class ProductionViewsTest : public ProFixture {
protected:
    // The shipped tables are built before startPlay so that the game starts on them. The field
    // pointer is borrowed from gameManager_, which owns the object.
    void SetUp() override {
        ProFixture::SetUp();
        master_.build(shippedMasterTexts());
        startPlay();
        field = gameManager_->fieldManager.get();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) gameManager_->playLoop();
    }
    // A hash-free fingerprint of every token: tile, pose, product and holder.
    std::vector<std::string> tokenStates() const {
        std::vector<std::string> out;
        for (const auto& wool : field->allWools) {
            out.push_back(std::to_string(wool->v()) + "," + std::to_string(wool->h()) + "," +
                          std::string(wool->pose) + "," + wool->productType + "," +
                          std::to_string(wool->factoryNo));
        }
        return out;
    }

    data::FieldManager* field = nullptr;
};

// The first run leaves tokens on the farm, and the second gives them time to be recycled. The
// layer matches the token count both times, so when more sprites were made than there are tokens,
// the extra ones replaced old sprites and did not pile up.
TEST_F(ProductionViewsTest, EveryTokenHasOneSpriteWhileAttachedAndTheLayerDoesNotGrow) {
    FakeFieldView view;
    field->setClips(view, nullptr, view);
    run(6000);
    const size_t tokens = field->allWools.size();
    ASSERT_GT(tokens, 0u);
    EXPECT_EQ(view.woolLayer.size(), tokens);
    for (const auto& wool : field->allWools) EXPECT_TRUE(wool->hasView());
    run(6000);
    EXPECT_EQ(view.woolLayer.size(), field->allWools.size()) << "recycled tokens swap their sprite";
    EXPECT_GT(view.woolViewsMade, static_cast<int>(field->allWools.size()))
        << "a recycled token got a new one";
    EXPECT_GT(view.backs[0].woolFactory.cycles.size(), 0u);
    EXPECT_GT(view.fronts[0].shed.bleats, 0);
    field->removeClips();
    EXPECT_TRUE(view.woolLayer.empty());
    for (const auto& wool : field->allWools) EXPECT_FALSE(wool->hasView());
}

// No frame runs after the snapshot, so any difference could come only from setClips or
// removeClips. The order of allWools is part of what is compared.
TEST_F(ProductionViewsTest, AttachingViewsChangesNoToken) {
    run(3000);
    const auto before = tokenStates();
    FakeFieldView view;
    field->setClips(view, nullptr, view);
    EXPECT_EQ(tokenStates(), before);
    field->removeClips();
    EXPECT_EQ(tokenStates(), before);
}

TEST_F(ProductionViewsTest, OpenWorkshopsGetTheirClipsAndAWorkshopOpenedMeanwhileAtOnce) {
    field->unlockFacility(Master::SOCKS_FACTORY, 1);
    FakeFieldView view;
    field->setClips(view, nullptr, view);
    // The clip is looked up by facility number and level. Its factory pointer, checked next, shows
    // that the field really connected it.
    FakeFactoryClip& socksFront = view.factoryFront.clips[std::make_pair(Master::SOCKS_FACTORY, 1u)];
    EXPECT_EQ(socksFront.factory, field->factoryFromNo(Master::SOCKS_FACTORY));
    EXPECT_GE(socksFront.count("refresh"), 1u);
    EXPECT_FALSE(field->factoryFromNo(Master::GLOVES_FACTORY)->hasClip) << "closed workshops get none";
    field->unlockFacility(Master::GLOVES_FACTORY, 1);
    const data::StandardFactory& gloves = *field->factoryFromNo(Master::GLOVES_FACTORY);
    EXPECT_TRUE(gloves.hasClip);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((view.factoryBack.clips[{Master::GLOVES_FACTORY, 1}].factory), &gloves);
    EXPECT_EQ(field->factoryFromNo(Master::HAT_FACTORY)->mcFront2, nullptr);
    field->removeClips();
    EXPECT_EQ(socksFront.count("dispose"), 1u);
}

TEST_F(ProductionViewsTest, UnlockButtonsShowTheNextPastureAndWorkshopLevels) {
    FakeFieldView view;
    field->setClips(view, nullptr, view);
    ASSERT_EQ(view.buttons.size(), 2u);
    EXPECT_EQ(field->unlockButtons.size(), 2u);
    EXPECT_EQ(view.buttons[0]->facilityNo(), Master::FIRST_AREA);
    EXPECT_EQ(view.buttons[0]->nextLevel(), 2u);
    EXPECT_DOUBLE_EQ(view.buttons[0]->y, -2230);
    EXPECT_EQ(view.buttons[1]->facilityNo(), Master::SOCKS_FACTORY);
    const int refreshes = view.buttons[0]->refreshes;
    pro_->addMoney(10);
    // The refresh only has to arrive within these 11 frames, not at the moment the money is added.
    run(11);
    EXPECT_GT(view.buttons[0]->refreshes, refreshes) << "money gains refresh the marks";
    // Once level 4 is open the pasture has no further level to offer, so its button goes and the
    // workshop's moves to the front.
    for (uint32_t level = 2; level <= 4; ++level) field->unlockFacility(Master::FIRST_AREA, level);
    ASSERT_EQ(view.buttons.size(), 1u) << "the train pasture is not offered yet";
    EXPECT_EQ(view.buttons[0]->facilityNo(), Master::SOCKS_FACTORY);
    field->removeClips();
    EXPECT_TRUE(view.buttons.empty());
}

TEST_F(ProductionViewsTest, StonesFollowThePlayerStateAndTheirViewsComeAndGo) {
    pro_->fieldStones().place(0, 3, true);
    pro_->fieldStones().place(2, 7, true);
    // Changing the player's stones does not by itself update the field here; this callback carries
    // the change over, so it follows each change in this test.
    field->rainbowStoneChangedCallback();
    FakeFieldView view;
    field->setClips(view, nullptr, view);
    EXPECT_TRUE(view.stones[0][3].shown);
    EXPECT_TRUE(view.stones[2][7].shown);
    EXPECT_FALSE(view.stones[1][0].shown);
    run(1);
    // Place 9 of index 4 holds no stone, yet its view gets its frame like the others.
    EXPECT_EQ(view.stones[4][9].frames, 1);
    pro_->fieldStones().replace({});
    field->rainbowStoneChangedCallback();
    EXPECT_EQ(view.stones[0][3].vanished, 1);
    EXPECT_EQ(view.stones[2][7].vanished, 1);
    // Only places that held a stone play the vanishing; an empty one is left alone.
    EXPECT_EQ(view.stones[1][0].vanished, 0);
    field->removeClips();
    pro_->fieldStones().place(1, 1, true);
    field->rainbowStoneChangedCallback();
    EXPECT_TRUE(field->fallingRainbowStones[1][1]->isAppearing()) << "the place follows without a view";
    EXPECT_FALSE(view.stones[1][1].shown);
}

}  // namespace
}  // namespace tovinka::testing
