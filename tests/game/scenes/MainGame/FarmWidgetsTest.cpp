/*
 * Checks the small parts of the farm screen one at a time: footer, fever button, hint board,
 * header, help popup, new-sheep list and an ending popup. A test enters the farm, changes the
 * game's state or creates a widget of its own, calls the widget's methods and reads the outcome
 * from clip labels, texts, positions and visibility. Some widgets made by a test stand outside the
 * scene, so the test advances or disposes of them itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/display/TextField.h"
#include "platform/time/LocalDate.h"
#include "scenes/Common/Header.h"
#include "scenes/Common/SharePop.h"
#include "scenes/MainGame/FeverButton.h"
#include "scenes/MainGame/Footer.h"
#include "scenes/MainGame/HelpPop/HelpPop.h"
#include "scenes/MainGame/InformationBoard.h"
#include "scenes/MainGame/NewSheepPop/NewSheepListContent.h"
#include "scenes/MainGame/NewSheepPop/NewSheepPop.h"
#include "scenes/MainGame/NewSheepPop/ScrollContainer.h"
#include "scenes/MainGame/SheepCompletePop/SheepCompletePop1.h"
#include "scenes/MainGame/SheepCompletePop/SheepCompletePop2.h"
#include "FarmSceneFixture.h"

namespace tovinka::testing {
namespace {

using namespace scenes::MainGame;

class FarmWidgetsTest : public FarmSceneFixture {
protected:
    // Plays the board until its animation rests.
    void settle(InformationBoard& board) {
        // Advancing moves the animation, and playLoop() then reacts to where it has got to, so
        // both run in each round. The limit of 40 ends the loop if the board doesn't come to rest.
        for (int i = 0; i < 40 && board.isPlaying(); ++i) {
            board.advanceFrame();
            board.playLoop();
        }
    }
};

TEST_F(FarmWidgetsTest, TheCapsuleMeterFillsWithTheRefillAndTheMarksFollowTheStock) {
    enter();
    auto& footer = *scene->footer;
    EXPECT_TRUE(footer.normalGachaIcon->visible());
    EXPECT_FALSE(footer.normalGachaMeter->visible());
    for (int i = 0; i < 3; ++i) main->pro->normalGachaUsed();
    // Moves the start of the refill back by 150 s. With 02:30 still to go, the whole refill takes
    // 300 s, and a gauge of 29 stands for half of it.
    main->pro->charges().setLastNormalGachaEmptyAt(main->pro->charges().lastNormalGachaEmptyAt() - (150 * 1000));
    main->pro->refreshTimers();
    footer.refreshMeter();
    footer.refresh();
    EXPECT_NEAR(footer.gauge->width(), 29, 1e-9);
    EXPECT_EQ(footer.timeText->text(), "02:30");
    EXPECT_TRUE(footer.normalGachaMeter->visible());
    EXPECT_FALSE(footer.normalGachaIcon->visible());
    // A ticket shows the golden mark only after the capsule tutorial.
    main->pro->addGachaTicket(1);
    main->pro->progress().setFinished(Tutorial::Gacha, false);
    footer.refresh();
    EXPECT_FALSE(footer.goldGachaIcon->visible());
    main->pro->progress().finish(Tutorial::Gacha);
    footer.refresh();
    EXPECT_TRUE(footer.goldGachaIcon->visible());
}

TEST_F(FarmWidgetsTest, TheCageCountShowsOnlyWithSheepWaitingInTheMixRoom) {
    enter();
    auto& footer = *scene->footer;
    EXPECT_FALSE(footer.cageCountIcon->visible());
    // Two sheep in the cage and one in the mix ball make the 3 on the counter: both places count.
    main->pro->sheepLists().replace(SheepLists::Place::Cage,
                                    {data::SheepData(3, true), data::SheepData(4, true)});
    main->pro->sheepLists().replace(SheepLists::Place::MixBall, {data::SheepData(5, true)});
    footer.refreshCage();
    EXPECT_TRUE(footer.cageCountIcon->visible());
    EXPECT_EQ(footer.countText->text(), "3");
    footer.pushedMixRoomButton();
    EXPECT_EQ(footer.captureButton->currentLabel(), "off");
    EXPECT_EQ(footer.mixRoomButton->currentLabel(), "on");
}

TEST_F(FarmWidgetsTest, TheFeverButtonFollowsTheChargeAndTheInterval) {
    enter();
    auto& button = *scene->feverButton;
    struct Case {
        uint32_t remaining;
        const char* frame;
        const char* nowButton;
    };
    // The offer mark is due from somewhere between 3400 seconds left, where it is still "init",
    // and 3299. A button created below that point starts on "shown", while one that passes it
    // during the visit plays "show".
    for (const Case& c : std::vector<Case>{{0, "ready", "init"}, {3500, "not_ready", "init"}, {3299, "not_ready", "shown"}}) {
        SCOPED_TRACE(c.remaining);
        main->pro->charges().setFeverChargeRemainingSec(c.remaining);
        auto fresh = std::make_shared<FeverButton>(*main->pro);
        fresh->initialize();
        EXPECT_EQ(fresh->currentLabel(), c.frame);
        EXPECT_EQ(fresh->nowButton->currentLabel(), c.nowButton);
    }
    // Passing the interval during the visit brings the offer mark up in that second.
    main->pro->charges().setFeverChargeRemainingSec(3400);
    button.initialize();
    EXPECT_EQ(button.nowButton->currentLabel(), "init");
    main->pro->charges().setFeverChargeRemainingSec(3200);
    button.updateEverySec();
    EXPECT_EQ(button.nowButton->currentLabel(), "show");
    main->pro->charges().setFeverChargeRemainingSec(0);
    button.updateEverySec();
    EXPECT_EQ(button.currentLabel(), "ready");
}

TEST_F(FarmWidgetsTest, TheBoardHidesAnOldHintBeforeShowingANewOne) {
    enter();
    auto board = std::make_shared<InformationBoard>();
    EXPECT_EQ(board->currentLabel(), "hidden");
    board->setMessage("");
    EXPECT_EQ(board->currentLabel(), "hidden");
    board->setMessage("A");
    EXPECT_EQ(board->currentLabel(), "show");
    settle(*board);
    EXPECT_EQ(board->currentLabel(), "show");
    EXPECT_EQ(board->message(), "A");
    // Repeating the shown hint does nothing. A different one has to wait: the board plays "hide"
    // first, and needShow remembers that "B" is still to come.
    board->setMessage("A");
    EXPECT_FALSE(board->needShow);
    board->setMessage("B");
    EXPECT_EQ(board->currentLabel(), "hide");
    EXPECT_TRUE(board->needShow);
    // An empty call during the hide leaves the waiting hint in place.
    board->setMessage("");
    settle(*board);
    EXPECT_EQ(board->message(), "B");
    // One settle() covers at most 40 frames, so a second one lets the show of "B" finish if the
    // hide used some of them up.
    settle(*board);
    EXPECT_EQ(board->currentLabel(), "show");
    EXPECT_FALSE(board->needShow);
    board->setMessage("");
    EXPECT_EQ(board->currentLabel(), "hide");
}

TEST_F(FarmWidgetsTest, TheHeaderNamesThePastureInViewOrTheWholeFarm) {
    enter();
    auto& header = *scene->header;
    header.updateAreaName(1);
    EXPECT_EQ(header.areaName()->currentLabel(), "first_area");
    // Besides -1 and 0, a positive number such as 3 also falls back to "all".
    for (int32_t area : {-1, 0, 3}) {
        header.updateAreaName(area);
        EXPECT_EQ(header.areaName()->currentLabel(), "all") << area;
    }
}

TEST_F(FarmWidgetsTest, TheHelpPopupStartsOnPlayEveryTimeAndTurnsItsPages) {
    enter();
    scene->tapHelpButton();
    ASSERT_TRUE(popupAppeared());
    auto& help = *scene->helpPop;
    EXPECT_EQ(help.page(), "play");
    EXPECT_FALSE(help.leftButton->visible());
    help.tapRightButton();
    EXPECT_EQ(help.page(), "money");
    EXPECT_EQ(help.title->currentLabel(), "money");
    EXPECT_TRUE(help.leftButton->visible());
    EXPECT_FALSE(help.rightButton->visible());
    ASSERT_TRUE(closeFront());
    EXPECT_FALSE(scene->helpPop);
    // Closing released the popup, so this tap gets a new one, and the page left open, "money",
    // isn't carried over.
    scene->tapHelpButton();
    EXPECT_EQ(scene->helpPop->page(), "play");
}

TEST_F(FarmWidgetsTest, TheNewSheepListRunsHighestFirstInAtLeastFourLines) {
    enter();
    struct Case {
        std::vector<NewSheepPop::NewSheepPop::Row> rows;
        std::vector<uint32_t> listed;
        size_t lines;
    };
    // Rows are a sheep number and its pasture. Sheep 12, 87 and 40 are listed as 87, 40, 12 and
    // filled up to four lines with one empty; five rows give five lines, so four is a minimum, not
    // a limit.
    const std::vector<Case> cases = {
        {{{12, 1}, {87, 2}, {40, 1}}, {87, 40, 12}, 4},
        {{{5, 1}}, {5}, 4},
        {{}, {}, 4},
        {{{1, 1}, {2, 1}, {3, 2}, {4, 3}, {6, 1}}, {6, 4, 3, 2, 1}, 5},
    };
    for (auto c : cases) {
        auto pop = std::make_shared<NewSheepPop::NewSheepPop>(*main->services());
        pop->initialize(c.rows);
        const auto& contents = pop->scrollContainer->contents;
        ASSERT_EQ(contents.size(), c.lines);
        for (size_t i = 0; i < contents.size(); ++i) {
            EXPECT_EQ(contents[i]->isEmpty, i >= c.listed.size());
            EXPECT_EQ(contents[i]->currentLabel(), i < c.listed.size() ? "on" : "off");
            if (i < c.listed.size()) {
                EXPECT_EQ(contents[i]->sheepNo, c.listed[i]);
            }
        }
        // Rows overlap by 10 below a 21-point spacer.
        EXPECT_DOUBLE_EQ(contents[0]->y(), 21);
        EXPECT_DOUBLE_EQ(contents[1]->y(), 21 + contents[0]->height() - 10);
        pop->dispose();
    }
    auto row = std::make_shared<NewSheepPop::NewSheepListContent>(*main->master);
    // The 2 picks the pasture's label, "train_area"; name, variety and rank are looked up by the
    // sheep number 12.
    row->initialize(12, 2);
    EXPECT_EQ(row->sheepNameText->text(), main->master->sheep->name(12));
    EXPECT_EQ(row->areaName->currentLabel(), "train_area");
    EXPECT_EQ(row->sheepIcon->currentLabel(), main->master->sheep->variety(12));
    EXPECT_EQ(row->rankIcon->currentLabel(), main->master->sheep->rank(12));
}

TEST_F(FarmWidgetsTest, AnEndingsOkButtonTakesTapsOnlyFrom80FramesAfterItAppeared) {
    enter();
    auto ending = std::make_shared<SheepCompletePop::SheepCompletePop2>(*main->services());
    // Compared with the clock and then with a fixed text, so the test also relies on the clock
    // standing at that day.
    EXPECT_EQ(ending->dateText->text(), platform::LocalDate::formatPattern(platform::LocalDate::nowMs(), "yyyy/MM/dd"));
    EXPECT_EQ(ending->dateText->text(), "2024/03/07");
    scene->sheepCompletePop2 = ending;
    scene->presenter().show(ending, lib::PopUp::PopUpType::FADE_IN_OUT, scene->popLayer);
    ASSERT_TRUE(popupAppeared());
    EXPECT_FALSE(ending->okButton->mouseEnabled());
    // The frame in which it appeared counts as the first of the wait.
    frames(63);
    // With the appearance as frame 1, the 63 steps reach 64 and the share button is still at rest.
    // It shows at 65; the OK button is still off at 79 and takes taps at 80.
    EXPECT_EQ(ending->shareButton->currentFrame(), 1);
    frames(1);
    EXPECT_EQ(ending->shareButton->currentLabel(), "show");
    frames(14);
    EXPECT_FALSE(ending->okButton->mouseEnabled());
    frames(1);
    EXPECT_TRUE(ending->okButton->mouseEnabled());
    EXPECT_EQ(ending->okButton->currentLabel(), "show");
    // The other ending is only created and disposed of, with no check on what it shows.
    auto first = std::make_shared<SheepCompletePop::SheepCompletePop1>(*main->services());
    first->dispose();
}

}  // namespace
}  // namespace tovinka::testing
