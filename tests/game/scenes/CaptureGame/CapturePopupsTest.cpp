/*
 * Shows the capture scene's popups in the booted game and checks their contents, their frame-exact
 * reveal and their buttons. The fixture drives a popup through the provider and counts frames from
 * the moment the provider reports that it appeared; the timing checks are read against that count.
 * A chained reveal is pinned from both sides: the label is still the old one a frame before the
 * step and the new one on it. Expected texts are built from the sheep master, the player state and
 * the money formatter instead of being written out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/scenes/Common/RewardFixture.h"
#include "data/Master/Master.h"
#include "lib/SoundMaster.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Sheep.h"
#include "utilities/MoneyUtils.h"
#include <algorithm>
#include "scenes/CaptureGame/CapturedListPop/CapturedListPop.h"
#include "scenes/CaptureGame/LevelUpPop.h"
#include "scenes/CaptureGame/NewSheepPop.h"
#include "scenes/CaptureGame/ResultPop.h"
#include "scenes/Common/SharePop.h"
#include "system/MySound.h"

namespace tovinka::testing {
namespace {

using scenes::CaptureGame::LevelUpPop;
using scenes::CaptureGame::NewSheepPop;
using scenes::CaptureGame::ResultPop;
using scenes::CaptureGame::CapturedListPop::CapturedListPop;

// The booted game with a bare popup provider: each frame the display frame, the popup's step, then the
// provider's; frames are counted from the popup's appearance.
class CapturePopupsTest : public RewardFixture {
protected:
    template <class Pop>
    void stepWith(Pop& pop, int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The count rises before the frame is played, and the callback sets it to 0 during a
            // step. The step after the appearance is therefore frame 1, and while the count is -1
            // nothing is counted.
            if (appeared >= 0) ++appeared;
            frame();
            pop.playLoop();
            // The provider steps last, so an appearance it reports in this step comes after the
            // popup's own step.
            provider->playLoop();
        }
    }
    template <class Pop>
    void showAndWaitForAppearance(const std::shared_ptr<Pop>& pop, const char* type) {
        // The callback must be in place before show, or an early appearance could be missed. The
        // wait ends after 60 steps, and the assertion then fails with the count still at -1.
        provider->didAppearCallback = [this](lib::PopUp::IFPopUp&) { appeared = 0; };
        provider->show(pop, type);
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
        for (int i = 0; i < limit; ++i) {
            stepWith(pop);
            // The result is counted from the appearance, not from this call, while `limit` counts
            // from the call. Starting at frame 18 with a limit of 20, the search reaches frame 38.
            // A sound that is already playing would be reported on the first step.
            if (sounding(name)) return appeared;
        }
        return -1;
    }
    void shot(const std::string& name) {
        platform::Renderer renderer;
        renderer.render(*stage);
        const std::string path = std::string(TOVINKA_BINARY_DIR) + "/capture_" + name + ".png";
        EXPECT_TRUE(renderer.writePng(path));
        // The size check catches a file that was written but holds next to nothing; the picture
        // itself is not compared.
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }

    int appeared = -1;
};

TEST_F(CapturePopupsTest, LevelUpPlaysItsSoundsOnTheChainAndItsButtonLivesOnceThePanelRests) {
    auto pop = std::make_shared<LevelUpPop>(*main->services());
    pop->setX(320);
    pop->setY(490);
    pop->initialize(7);
    EXPECT_EQ(pop->level->currentFrame(), 7);
    // The callback is set by hand here instead of through showAndWaitForAppearance, because the
    // first sound has to be checked between show and the first frame.
    provider->didAppearCallback = [this](lib::PopUp::IFPopUp&) { appeared = 0; };
    provider->show(pop, lib::PopUp::PopUpType::NONE);
    EXPECT_TRUE(sounding("LV_POP_1")) << "before its transition";
    for (int i = 0; i < 10 && appeared < 0; ++i) stepWith(*pop);
    ASSERT_EQ(appeared, 0);
    EXPECT_EQ(pop->currentLabel(), "show");
    EXPECT_EQ(pop->mc->currentLabel(), "init");
    // Frame 17 must still read "init" and frame 18 "show", which fixes the step exactly. The two
    // sound searches then go on from there, to frames 31 and 51.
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
    // The tap starts the popup's hide run, and only the end of that run closes it, so the provider
    // is polled for up to 30 frames.
    for (int i = 0; i < 30 && provider->isShowingPopup(); ++i) stepWith(*pop);
    EXPECT_FALSE(provider->isShowingPopup()) << "the hide run ends in a close";
    EXPECT_EQ(pop->currentLabel(), "init");
    // Levels outside 1 to 100 are held at the nearest end: 0 gives frame 1 and 250 gives frame
    // 100. Each of the two writes a log line, hence the count of 2.
    pop->initialize(0);
    EXPECT_EQ(pop->level->currentFrame(), 1);
    pop->initialize(250);
    EXPECT_EQ(pop->level->currentFrame(), 100);
    EXPECT_EQ(logCount("outside 1 to 100"), 2);
    pop->dispose();
}

TEST_F(CapturePopupsTest, NewKindFillsThePanelAndRevealsOnItsChain) {
    auto pop = std::make_shared<NewSheepPop>(*main->services());
    pop->initialize(12);
    const auto& sheep = *main->master->sheep;
    EXPECT_EQ(pop->rankIcon->currentLabel(), sheep.rank(12));
    EXPECT_EQ(pop->sheepIcon->currentLabel(), sheep.variety(12));
    EXPECT_EQ(pop->text(pop->mc.get(), "nameText")->text(), sheep.name(12));
    EXPECT_EQ(pop->text(pop->mc.get(), "descriptionText")->text(), sheep.description(12));
    EXPECT_FALSE(pop->text(pop->price.get(), "priceText")->text().empty());
    // The price is placed by its own width, so it depends on the text just filled in. A width of
    // 100 would give x = -50 + 3 = -47.
    EXPECT_NEAR(pop->price->x(), -pop->price->width() / 2 + 3, 1e-9);
    showAndWaitForAppearance(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
    EXPECT_FALSE(pop->shareButton->visible());
    EXPECT_EQ(soundStartsAt(*pop, "NEW_POP", 10), 5);
    // The sound came at frame 5, so 13 more steps reach 18, where the panel still waits, and the
    // next one reaches 19.
    stepWith(*pop, 13);
    EXPECT_EQ(pop->mc->currentLabel(), "init");
    stepWith(*pop);
    EXPECT_EQ(pop->mc->currentLabel(), "show") << "19 frames";
    EXPECT_EQ(soundStartsAt(*pop, "SHEEP_LAND", 20), 32);
    // From the landing sound at 32, eleven steps reach 43 with the share button still hidden, and
    // one more shows it at 44. The close button follows in the same way: 44 + 17 = 61 is too early
    // and 62 shows it.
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
    // An empty price would also satisfy the centring formula, with x = 3. Asking for less than -20
    // means the price is more than 46 wide.
    EXPECT_LT(pop->price->x(), -20);
    shot("new_sheep_pop");
    pop->tapShareButton();
    ASSERT_NE(pop->sharePopUp(), nullptr);
    EXPECT_NE(pop->sharePopUp()->shareMessage.find(sheep.name(12)), std::string::npos);
    const auto share = pop->sharePopUp();
    // Forty frames leave the share popup time to finish its transition before the next call. The
    // same wait follows each opening and each closing.
    for (int i = 0; i < 40; ++i) stepWith(*pop);
    pop->sharePopUp()->close();
    for (int i = 0; i < 40; ++i) stepWith(*pop);
    pop->tapShareButton();
    // The second tap must bring back the same object as the first, which is why the pointer was
    // kept.
    EXPECT_EQ(pop->sharePopUp(), share) << "built on the first tap only";
    for (int i = 0; i < 40; ++i) stepWith(*pop);
    pop->sharePopUp()->close();
    for (int i = 0; i < 40; ++i) stepWith(*pop);
    pop->tapCloseButton();
    for (int i = 0; i < 40 && provider->isShowingPopup(); ++i) stepWith(*pop);
    EXPECT_FALSE(provider->isShowingPopup());

    // The history is cleared so that the count covers this call alone. An unknown kind is logged
    // and leaves the name empty instead of keeping the text of kind 12.
    platform::Log::clearHistory();
    pop->initialize(999);
    EXPECT_EQ(logCount("no sheep kind 999"), 1);
    EXPECT_EQ(pop->text(pop->mc.get(), "nameText")->text(), "");
    pop->dispose();
}


// One run's catch. `sheep` holds a kind number for each animal, so repeats are separate sheep, and
// a `coin` of 0 means that the run brought no coins.
struct ResultCase {
    const char* name;
    std::vector<uint32_t> sheep;
    double coin;
};

TEST_F(CapturePopupsTest, TheResultShowsSheepCoinsOrBothAndCountsSheepStillWaiting) {
    const std::vector<ResultCase> cases = {
        {"sheep only", {3, 3, 5}, 0}, {"coins only", {}, 1500}, {"both", {7}, 2500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The player state lives on through the cases, so the waiting list is emptied first.
        // Otherwise the sheep of one case would raise the "before" figure of the next.
        pro().sheepLists().clear(SheepLists::Place::Waiting);
        pro().sheepLists().add(SheepLists::Place::Waiting, {1, true});  // from an earlier run, still waiting
        // The run's sheep already stand in the waiting list when the popup is filled, yet the
        // "before" figure expected below leaves them out. The popup must tell them apart from the
        // one that was waiting earlier.
        for (const uint32_t no : c.sheep) pro().sheepLists().add(SheepLists::Place::Waiting, {no, true});
        double earlier = pro().sheepSalesPerDay(1), added = 0;
        if (main->gameManager && main->gameManager->fieldManager) {
            // The earlier sales also take in the sheep in the field, if there is a field manager.
            // Without one, the single waiting sheep of kind 1 is all that counts.
            for (const auto& sheep : main->gameManager->fieldManager->allSheep) earlier += pro().sheepSalesPerDay(sheep->no);
        }
        // Each animal adds its own sales: for {3, 3, 5} kind 3 counts twice.
        for (const uint32_t no : c.sheep) added += pro().sheepSalesPerDay(no);
        auto pop = std::make_shared<ResultPop>(*main->services());
        pop->initialize(c.sheep, {}, c.coin);
        const auto& info = *pop->infoMc;
        const bool caught = !c.sheep.empty();
        auto shown = [&](const char* part) { return info.getChildByName(part)->visible(); };
        EXPECT_EQ(pop->isCaptured(), caught);
        EXPECT_EQ(shown("notCapturedMc"), !caught);
        EXPECT_EQ(shown("beforeAfterMc"), caught);
        EXPECT_EQ(shown("sheepCountText"), caught);
        EXPECT_EQ(shown("sheepCountUnit"), caught);
        EXPECT_EQ(pop->detailButton->visible(), caught);
        EXPECT_EQ(info.getChildAs<platform::MovieClip>("frame")->currentFrame(), caught ? 1 : 2);
        EXPECT_EQ(shown("coinIcon"), c.coin > 0);
        EXPECT_EQ(shown("coinText"), c.coin > 0);
        // The coin line and its replacement exclude each other, so exactly one of them shows
        // whether or not sheep were caught.
        EXPECT_EQ(shown("notCapturedCoinBonusMc"), c.coin <= 0);
        if (caught) {
            const auto& pair = *info.getChildAs<platform::MovieClip>("beforeAfterMc");
            // The number is of animals, not kinds: {3, 3, 5} reads "3".
            EXPECT_EQ(pop->text(&info, "sheepCountText")->text(), std::to_string(c.sheep.size()));
            EXPECT_EQ(pop->text(&pair, "beforeText")->text(),
                      utilities::MoneyUtils::convertToOriginalUnitFormat(earlier));
            EXPECT_EQ(pop->text(&pair, "afterText")->text(),
                      utilities::MoneyUtils::convertToOriginalUnitFormat(earlier + added));
        }
        if (c.coin > 0) {
            EXPECT_EQ(pop->text(&info, "coinText")->text(), utilities::MoneyUtils::convertToOriginalUnitFormat(c.coin));
        }
        pop->dispose();
    }
}

TEST_F(CapturePopupsTest, TheResultsButtonsLiveAfterFortyEightFramesAndTheDetailListsTheRun) {
    auto pop = std::make_shared<ResultPop>(*main->services());
    pop->initialize({4, 4, 4, 9}, {9}, 0);
    showAndWaitForAppearance(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
    EXPECT_TRUE(sounding("CAPTURE_RESULT"));
    stepWith(*pop, 20);
    // At frame 20 neither button may act yet: the detail tap opens no list, and the scene tap has
    // changed no scene five frames later.
    pop->tapDetailButton();
    EXPECT_EQ(pop->capturedListPop(), nullptr) << "before the detail button shows";
    pop->tapGoStageSelectButton();
    stepWith(*pop, 5);
    EXPECT_EQ(startedScene(), "TitleScene") << "scene buttons wait for the timeline";
    // 20 + 5 + 22 = 47, the last frame on which the button is dead; the next step makes it 48. It
    // takes clicks only when both mouse flags are set, so the check is on the pair.
    stepWith(*pop, 22);
    EXPECT_FALSE(pop->goMainGameButton->mouseChildren() && pop->goMainGameButton->mouseEnabled());
    stepWith(*pop, 1);
    EXPECT_TRUE(pop->goMainGameButton->mouseEnabled()) << "48 frames";
    EXPECT_EQ(pop->detailButton->currentLabel(), "show");
    shot("result_pop");
    pop->tapDetailButton();
    ASSERT_NE(pop->capturedListPop(), nullptr);
    const auto& rows = pop->capturedListPop()->scrollContainer->rows();
    // Four sheep of two kinds make two rows. Kind 4 comes first with a count of 3, and only kind
    // 9, which was passed as new, carries the icon.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->text("countText")->text(), "3");
    EXPECT_FALSE(rows[0]->newIcon->visible());
    EXPECT_TRUE(rows[1]->newIcon->visible());
    EXPECT_EQ(rows[1]->text("nameText")->text(), main->master->sheep->name(9));
    for (int i = 0; i < 30; ++i) stepWith(*pop);
    shot("captured_list_pop");
    // The list is held by the result popup's own provider, so that one is asked whether it has
    // gone, not the fixture's.
    pop->capturedListPop()->tapCloseButton();
    for (int i = 0; i < 30; ++i) stepWith(*pop);
    EXPECT_FALSE(pop->popups().isShowingPopup()) << "the result popup shows again";
    pop->tapGoMainGameButton();
    EXPECT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 600));
    pop->dispose();
}

TEST_F(CapturePopupsTest, TheCapturedListHasARowPerKindLowestFirstAndScrollsFromFiveRows) {
    struct Case {
        std::vector<uint32_t> sheep;
        size_t rows;
        bool scrolls;
    };
    // Rows are counted by kind, so three sheep of kind 2 make one row. Four rows stay still and
    // five already scroll, which puts the limit between the second and third case.
    const std::vector<Case> cases = {{{2, 2, 2}, 1, false},
                                     {{5, 1, 9, 3}, 4, false},
                                     {{8, 6, 4, 2, 10}, 5, true},
                                     {{20, 19, 18, 17, 16, 15, 14, 13}, 8, true}};
    for (const auto& c : cases) {
        auto list = std::make_shared<CapturedListPop>(*main->services());
        list->setSheepData(c.sheep, {});
        const auto& rows = list->scrollContainer->rows();
        ASSERT_EQ(rows.size(), c.rows);
        for (size_t i = 1; i < rows.size(); ++i) {
            EXPECT_LT(rows[i - 1]->y(), rows[i]->y());
            // The comparison of the two names gives a bool, so "less than 1" means that
            // neighbouring rows have different names.
            EXPECT_LT(rows[i - 1]->text("nameText")->text() == rows[i]->text("nameText")->text(), 1);
        }
        std::vector<uint32_t> sorted = c.sheep;
        std::sort(sorted.begin(), sorted.end());
        // Sorting and dropping repeats gives the expected order by itself: {8, 6, 4, 2, 10} must
        // start with kind 2 and end with kind 10.
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        EXPECT_EQ(rows.front()->text("nameText")->text(), main->master->sheep->name(sorted.front()));
        EXPECT_EQ(rows.back()->text("nameText")->text(), main->master->sheep->name(sorted.back()));
        EXPECT_EQ(list->scrollContainer->verticalScroll().scroll, c.scrolls) << c.rows;
        // The scrolled background grows with the rows, so eight rows must be eight row heights
        // tall.
        EXPECT_NEAR(list->scrollContainer->scrollBack->height(),
                    static_cast<double>(c.rows) * scenes::CaptureGame::CapturedListPop::CapturedListContent::ROW_HEIGHT, 1e-6);
        list->dispose();
    }
    auto list = std::make_shared<CapturedListPop>(*main->services());
    // A kind the master does not know is logged once, and the list can still be disposed
    // afterwards.
    list->setSheepData({999}, {});
    EXPECT_EQ(logCount("no sheep kind 999"), 1);
    list->dispose();
}

}  // namespace
}  // namespace tovinka::testing
