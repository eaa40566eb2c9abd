/*
 * Plays the level-up and new-kind popups frame by frame and checks when their labels, sounds and
 * buttons come. Frames are counted in appeared, which stays at -1 until the provider reports that
 * the popup is up, so the transition before it does not shift the numbers. A popup is filled by
 * initialize before it is shown, and the step helpers then drive it until it closes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/rewards/RewardFixture.h"
#include "data/Master/Master.h"
#include "lib/SoundMaster.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "scenes/CaptureGame/LevelUpPop.h"
#include "scenes/CaptureGame/NewSheepPop.h"
#include "scenes/Common/SharePop.h"
#include "system/MySound.h"

namespace tovinka::testing {
namespace {

using scenes::CaptureGame::LevelUpPop;
using scenes::CaptureGame::NewSheepPop;

// The booted game with a bare popup provider: each frame the display frame, the popup's step, then the
// provider's; frames are counted from the popup's appearance.
class CapturePopupsTest : public RewardFixture {
protected:
    template <class Pop>
    void stepWith(Pop& pop, int n = 1) {
        // Counted before the popup runs, so a label set in this step belongs to the new number.
        // The frame in which the callback sets 0 is not counted itself.
        for (int i = 0; i < n; ++i) {
            if (appeared >= 0) ++appeared;
            frame();
            pop.playLoop();
            provider->playLoop();
        }
    }
    template <class Pop>
    void showAndWaitForAppearance(const std::shared_ptr<Pop>& pop, const char* type) {
        provider->didAppearCallback = [this](lib::PopUp::IFPopUp&) { appeared = 0; };
        provider->show(pop, type);
        // The bound of 60 keeps a popup that never appears from hanging the test. The ASSERT after
        // it leaves only this helper, not the test that called it.
        for (int i = 0; i < 60 && appeared < 0; ++i) stepWith(*pop);
        ASSERT_EQ(appeared, 0);
    }
    bool sounding(const char* name) const {
        const auto* sound = main->soundMaster->sm.findSE(name);
        return sound && sound->isPlaying();
    }
    // Frames after the appearance at which the sound starts, or -1.
    template <class Pop>
    int soundStartsAt(Pop& pop, const char* name, int limit) {
        // The result is the frame since the appearance, not since this call, so several calls in a
        // row can be read on one timeline.
        for (int i = 0; i < limit; ++i) {
            stepWith(pop);
            if (sounding(name)) return appeared;
        }
        return -1;
    }
    void shot(const std::string& name) {
        platform::Renderer renderer;
        renderer.render(*stage);
        const std::string path = std::string(TOVINKA_BINARY_DIR) + "/capture_" + name + ".png";
        EXPECT_TRUE(renderer.writePng(path));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }

    int appeared = -1;
};

TEST_F(CapturePopupsTest, LevelUpPlaysItsSoundsOnTheChainAndItsButtonLivesOnceThePanelRests) {
    auto pop = std::make_shared<LevelUpPop>();
    pop->setX(320);
    pop->setY(490);
    pop->initialize(7);
    EXPECT_EQ(pop->level->currentFrame(), 7);
    // Done here and not by the helper, because the first sound has to be checked right after show,
    // before a single step.
    provider->didAppearCallback = [this](lib::PopUp::IFPopUp&) { appeared = 0; };
    provider->show(pop, lib::PopUp::PopUpType::NONE);
    EXPECT_TRUE(sounding("LV_POP_1")) << "before its transition";
    for (int i = 0; i < 10 && appeared < 0; ++i) stepWith(*pop);
    ASSERT_EQ(appeared, 0);
    EXPECT_EQ(pop->currentLabel(), "show");
    EXPECT_EQ(pop->mc->currentLabel(), "init");
    // 17 frames are one too few; the next one makes 18 and starts the panel.
    stepWith(*pop, 17);
    EXPECT_EQ(pop->mc->currentLabel(), "init");
    stepWith(*pop);
    EXPECT_EQ(pop->mc->currentLabel(), "show") << "18 frames after it appeared";
    EXPECT_EQ(soundStartsAt(*pop, "LV_POP_2", 20), 31);
    EXPECT_EQ(soundStartsAt(*pop, "LV_POP_3", 30), 51);
    EXPECT_EQ(pop->closeButton->currentLabel(), "show");
    EXPECT_TRUE(pop->closeButton->mouseEnabled() || pop->closeButton->mouseChildren());
    shot("level_up_pop");
    tapOn(pop->closeButton);
    for (int i = 0; i < 30 && provider->isShowingPopup(); ++i) stepWith(*pop);
    EXPECT_FALSE(provider->isShowingPopup()) << "the hide run ends in a close";
    EXPECT_EQ(pop->currentLabel(), "init");
    // Numbers outside 1 to 100 go to the nearest end, 0 to 1 and 250 to 100, and each leaves a
    // line in the log, hence two.
    pop->initialize(0);
    EXPECT_EQ(pop->level->currentFrame(), 1);
    pop->initialize(250);
    EXPECT_EQ(pop->level->currentFrame(), 100);
    EXPECT_EQ(logCount("outside 1 to 100"), 2);
    pop->dispose();
}

TEST_F(CapturePopupsTest, NewKindFillsThePanelAndRevealsOnItsChain) {
    auto pop = std::make_shared<NewSheepPop>();
    pop->initialize(12);
    const auto& sheep = *main->master->sheep;
    EXPECT_EQ(pop->rankIcon->currentLabel(), sheep.rank(12));
    EXPECT_EQ(pop->sheepIcon->currentLabel(), sheep.variety(12));
    EXPECT_EQ(pop->text(pop->mc.get(), "nameText")->text(), sheep.name(12));
    EXPECT_EQ(pop->text(pop->mc.get(), "descriptionText")->text(), sheep.description(12));
    EXPECT_FALSE(pop->text(pop->price.get(), "priceText")->text().empty());
    EXPECT_NEAR(pop->price->x(), -pop->price->width() / 2 + 3, 1e-9);
    showAndWaitForAppearance(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
    EXPECT_FALSE(pop->shareButton->visible());
    EXPECT_EQ(soundStartsAt(*pop, "NEW_POP", 10), 5);
    // The sound came at 5, so 13 more make 18, one short of the panel's 19. The later waits work
    // the same way: 32 + 11 = 43 before 44, then 44 + 17 = 61 before 62.
    stepWith(*pop, 13);
    EXPECT_EQ(pop->mc->currentLabel(), "init");
    stepWith(*pop);
    EXPECT_EQ(pop->mc->currentLabel(), "show") << "19 frames";
    EXPECT_EQ(soundStartsAt(*pop, "SHEEP_LAND", 20), 32);
    stepWith(*pop, 11);
    EXPECT_FALSE(pop->shareButton->visible());
    stepWith(*pop);
    EXPECT_TRUE(pop->shareButton->visible()) << "44 frames";
    EXPECT_EQ(pop->shareButton->currentLabel(), "show");
    stepWith(*pop, 17);
    EXPECT_EQ(pop->closeButton->currentLabel(), "init");
    stepWith(*pop);
    EXPECT_EQ(pop->closeButton->currentLabel(), "show") << "62 frames";
    stepWith(*pop, 10);
    EXPECT_NEAR(pop->price->x(), -pop->price->width() / 2 + 3, 1e-9) << "centred after the panel's run";
    // With x at -width / 2 + 3, this needs a width of more than 46, so a price with next to no
    // width cannot pass as centred.
    EXPECT_LT(pop->price->x(), -20);
    shot("new_sheep_pop");
    pop->tapShareButton();
    ASSERT_NE(pop->sharePopUp(), nullptr);
    EXPECT_NE(pop->sharePopUp()->message().find(sheep.name(12)), std::string::npos);
    const auto share = pop->sharePopUp();
    // Lets the share popup open before it is closed; the same wait after the close lets it go away
    // before the next tap.
    for (int i = 0; i < 40; ++i) stepWith(*pop);
    pop->sharePopUp()->close();
    for (int i = 0; i < 40; ++i) stepWith(*pop);
    pop->tapShareButton();
    EXPECT_EQ(pop->sharePopUp(), share) << "built on the first tap only";
    for (int i = 0; i < 40; ++i) stepWith(*pop);
    pop->sharePopUp()->close();
    for (int i = 0; i < 40; ++i) stepWith(*pop);
    pop->tapCloseButton();
    for (int i = 0; i < 40 && provider->isShowingPopup(); ++i) stepWith(*pop);
    EXPECT_FALSE(provider->isShowingPopup());

    // Drops earlier messages so that the count below covers only the unknown kind.
    platform::Log::clearHistory();
    pop->initialize(999);
    EXPECT_EQ(logCount("no sheep kind 999"), 1);
    // The name of kind 12 from the earlier fill must not stay on the panel.
    EXPECT_EQ(pop->text(pop->mc.get(), "nameText")->text(), "");
    pop->dispose();
}

}  // namespace
}  // namespace tovinka::testing
