/*
 * Plays the rewarded offers in the running farm: a control opens an offer, a chosen result ends
 * it, and the tests check what was paid, saved and shown next. The usual order is to set the
 * charges and stones, open the offer, wait until its popup has appeared, finish it and play until
 * it has gone. The loops reuse one scene and one player state, so each round sets up its charges
 * and stones again. Other tests check when the field buttons, the upgrade button and the
 * collection button show themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FarmSceneFixture.h"
#include "lib/MyMultiDraggable.h"
#include "platform/core/Log.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/RewardResultPop.h"
#include "scenes/MainGame/Field/AmagoiWoolButton.h"
#include "scenes/MainGame/Field/Field.h"
#include "scenes/MainGame/Field/FieldDraggableLayer.h"
#include "scenes/MainGame/Field/GoldenSheepButton.h"
#include "system/SaveValue.h"

namespace tovinka::testing {
namespace {

using scenes::Common::RewardPop;

// The helpers that open, finish or look at the field go through the scene, so enter() must have
// run before them.
class FarmOffersTest : public FarmSceneFixture {
protected:
    // Reads the save data and not the live player state, which lets a test tell a saved balance
    // from one that has only changed in memory.
    double stored(const std::string& key) const { return main->so->data.at(key).toNumber(); }
    scenes::MainGame::Field::Field& view() { return *scene->fieldDraggableLayer->field; }
    // Stones on the first places of the first pasture, as the player state and the field see them.
    void layStones(uint32_t count) {
        // Starts with no stones anywhere and replaces the whole table, so stones left by an
        // earlier case do not add to this one.
        FieldStones::Table stones{};
        for (uint32_t i = 0; i < 10; ++i) stones[0][i] = i < count;
        main->pro->fieldStones().replace(stones);
        // The count is refreshed after the table is replaced, so that offers and checks start from
        // the stones just laid.
        main->pro->updateFieldRainbowStoneCount();
    }
    // The offer of the mode, opened by its control.
    void open(const std::string& mode) {
        // A mode that matches none of the three opens nothing, so callers check afterwards that an
        // offer or popup is there.
        if (mode == "money") scene->tapGoldenSheepButton();
        if (mode == "rainbow_stone") scene->tapAmagoiWoolButton();
        if (mode == "rainbow_stone_auto") scene->tapRainbowStoneAutoButton();
    }
    // Ends the offer in front with a result the test chooses: a video answer through the popup, or a
    // code set directly and the popup closed.
    void finish(uint32_t result) {
        // An offer must be open, as the pointer is followed without a check. No frame is played in
        // here, so balances read just before and just after the call differ only by what the
        // result did.
        auto& offer = *scene->offers().rewardPop;
        if (result == RewardPop::VIDEO_FINISHED) {
            // A finished or failed answer needs no close from the test; a canceled one is followed
            // by an explicit close below.
            offer.finishedCallback("finished");
        } else if (result == RewardPop::VIDEO_FAILED) {
            offer.finishedCallback("failed");
        } else if (result == RewardPop::VIDEO_STOPPED) {
            offer.finishedCallback("canceled");
            offer.close();
        } else {
            // The result is set before the close, because what follows is chosen by the result the
            // offer closes with.
            offer.result = result;
            offer.close();
        }
    }
    // Plays until the offer has gone and whatever follows it is in front or nothing is.
    void untilOfferGone() {
        // A failed ASSERT leaves only this helper, and the calling test goes on with its next
        // line.
        ASSERT_TRUE(runUntil([this] { return !scene->offers().rewardPop; }, 60));
    }
};

TEST_F(FarmOffersTest, EachOfferClosesByItsResultGrantingOnlyAFinishedVideoAndSavingAtOnce) {
    struct Case {
        const char* mode;
        uint32_t result;
        const char* follows;  // "result", "collection", "no_ad", "failed" or ""
    };
    // Three modes with six results each give eighteen cases, played one after another in the same
    // farm.
    std::vector<Case> cases;
    for (const char* mode : {"money", "rainbow_stone", "rainbow_stone_auto"}) {
        cases.push_back({mode, RewardPop::VIDEO_FINISHED,
                         std::string(mode) == "rainbow_stone_auto" ? "collection" : "result"});
        cases.push_back({mode, RewardPop::VIDEO_FAILED, "failed"});
        cases.push_back({mode, RewardPop::NO_AD, "no_ad"});
        cases.push_back({mode, RewardPop::VIDEO_STOPPED, ""});
        cases.push_back({mode, RewardPop::UNDEFINED, ""});
        // A bare number as the result must end like UNDEFINED: nothing paid and no popup after it.
        cases.push_back({mode, 9, ""});
    }
    field().unlockFacility(2, 1);
    // The field's reward buttons stay hidden until this tutorial has ended, so it is finished
    // before the farm starts.
    enter([](Pro& pro) { pro.progress().finish(Tutorial::Fever); });
    Pro& pro = *main->pro;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " result " + std::to_string(c.result));
        pro.charges().setGoldenSheepChargeRemainingSec(0);
        pro.charges().setAmagoiChargeRemainingSec(0);
        layStones(4);
        open(c.mode);
        ASSERT_TRUE(scene->offers().rewardPop);
        EXPECT_EQ(scene->offers().rewardPop->mode, c.mode);
        // Kept as a string so that the comparisons below go by the text and not by the address of
        // the characters.
        const std::string mode = c.mode;
        // Copied while the offer exists, since the payment is compared with the figure the player
        // was shown.
        const double offered = scene->offers().rewardPop->tmp;
        EXPECT_DOUBLE_EQ(offered, mode == "money" ? pro.rewardedMoney() : mode == "rainbow_stone" ? 20 : 4);
        ASSERT_TRUE(popupAppeared());
        // A stone falls while the offer is open: the collection pays it too.
        main->pro->fieldStones().place(1, 0, true);
        // Counted again after the extra stone: the collection must pay by this count, not by the 4
        // its offer showed on opening.
        const uint32_t lying = main->pro->updateFieldRainbowStoneCount();
        // Read after the frames that brought the popup in, so that money earned during them is not
        // taken for a reward.
        const double money = pro.money();
        const double stones = pro.rainbowStone();
        finish(c.result);
        const bool paid = c.result == RewardPop::VIDEO_FINISHED;
        const double gainMoney = paid && mode == "money" ? offered : 0;
        const double gainStones = !paid                        ? 0
                                  : mode == "rainbow_stone"      ? offered
                                  : mode == "rainbow_stone_auto" ? lying + pro.calcBonusRainbowStone(lying)
                                                                 : 0;
        EXPECT_DOUBLE_EQ(pro.money(), money + gainMoney);
        EXPECT_DOUBLE_EQ(pro.rainbowStone(), stones + gainStones);
        if (paid) {
            // Saved inside the video callback, before the offer has gone.
            EXPECT_DOUBLE_EQ(stored("money"), pro.money());
            EXPECT_DOUBLE_EQ(stored("rainbowStone"), pro.rainbowStone());
        }
        // A paid collection clears the field at once; with any other mode or result the stones
        // stay where they lie.
        EXPECT_EQ(pro.fieldRainbowStoneCount(), paid && mode == "rainbow_stone_auto" ? 0u : lying);
        untilOfferGone();
        const auto& front = scene->presenter().currentPopup();
        const std::string follows = c.follows;
        if (follows == "result") {
            ASSERT_TRUE(scene->offers().rewardResultPop);
            EXPECT_EQ(front, scene->offers().rewardResultPop);
            EXPECT_EQ(scene->offers().rewardResultPop->mode, c.mode);
        } else if (follows == "collection") {
            // The collection first runs on a screen that is no popup, so nothing is in front yet.
            // The stones kept for it are the collected ones without the bonus, though the balance
            // already includes the bonus.
            EXPECT_FALSE(front);
            EXPECT_TRUE(scene->rainbowStoneAutoInterruptScreen->visible());
            EXPECT_DOUBLE_EQ(scene->offers().rewardedStones, lying);
        } else if (follows == "failed" || follows == "no_ad") {
            ASSERT_TRUE(scene->offers().rewardErrorPop);
            EXPECT_EQ(front, scene->offers().rewardErrorPop);
            EXPECT_EQ(scene->offers().rewardErrorPop->titleLabel(), follows);
        } else {
            EXPECT_FALSE(front);
        }
        // Whatever followed closes; the screen is idle again.
        ASSERT_TRUE(runUntil(
            [this] {
                if (const auto& shown = scene->presenter().currentPopup()) {
                    // A popup is closed only once its animation has stopped. The same wait also
                    // serves the collection, whose result popup comes up later and is closed here
                    // in its turn.
                    if (!scene->presenter().currentAnimation()->isPlaying()) shown->close();
                }
                // Both conditions are needed: while the collection screen runs no popup is
                // showing, and the first one alone would end the wait too early.
                return !scene->presenter().isShowingPopup() && !scene->rainbowStoneAutoInterruptScreen->visible();
            },
            300));
        EXPECT_FALSE(scene->offers().rewardResultPop) << "the result popup is released";
    }
    EXPECT_TRUE(scene->offers().rewardErrorPop) << "the error popup is kept";
}

// Before the fever tutorial has ended the golden-sheep and rewarded-stone buttons are neither shown nor
// tapped, whatever the camera's zoom and the charges do; once it has ended they come up in their state.
TEST_F(FarmOffersTest, TheFieldRewardButtonsWaitForTheEndOfTheFeverTutorial) {
    enter([](Pro& pro) {
        pro.progress().setFinished(Tutorial::Fever, false);
        pro.charges().setGoldenSheepChargeRemainingSec(0);
        pro.charges().setAmagoiChargeRemainingSec(0);
    });
    const auto reaches = [this](const platform::DisplayObject& button) {
        // The call needs somewhere to put the point; only its yes or no matters here.
        platform::Point centre;
        return stage->reachesCentre(button, centre);
    };
    // The zoom goes from far to near and back, so that a change in either direction gets the
    // chance to bring the buttons up wrongly.
    for (const double scale : {0.3, 1.0, 0.3}) {
        SCOPED_TRACE(scale);
        scene->multiDraggable->setScale(scale);
        // Called directly, so the once-a-second step runs at each zoom without waiting for the
        // clock.
        scene->everySecCallback();
        frames(3);
        for (const auto* button : {static_cast<platform::DisplayObject*>(view().goldenSheepButton.get()),
                                   static_cast<platform::DisplayObject*>(view().amagoiWoolButton.get())}) {
            EXPECT_FALSE(button->visible()) << button->name();
            EXPECT_FALSE(reaches(*button)) << button->name();
        }
    }
    main->pro->progress().finish(Tutorial::Fever);
    // The loop left the camera at 0.3, so the zoom is set back before the buttons are expected to
    // show.
    scene->multiDraggable->setScale(1.0);
    frames(2);
    EXPECT_TRUE(view().goldenSheepButton->visible());
    EXPECT_TRUE(view().amagoiWoolButton->visible());
    scene->everySecCallback();
    // Only the first four letters are compared, so a longer label that begins with open passes
    // too.
    EXPECT_EQ(view().goldenSheepButton->currentLabel().substr(0, 4), "open");
    EXPECT_EQ(view().amagoiWoolButton->currentLabel().substr(0, 4), "open");
}

// Until a workshop exists the upgrade button rests at its transparent frame: hidden, a tap at its place
// reaches the field behind it, never the button.
TEST_F(FarmOffersTest, TheUpgradeButtonTakesNoTapBeforeTheFirstWorkshop) {
    enter();
    auto& button = *scene->factoryButton;
    EXPECT_EQ(button.currentLabel(), "hidden");
    EXPECT_FALSE(button.visible());
    const platform::Rect at = button.getBounds(stage.get());
    const auto target = stage->hitTarget(at.x + at.width / 2, at.y + at.height / 2);
    // Climbs from the node that was hit to the root, because a tap on a part inside the button
    // would also count as reaching it. With no node hit the loop does not run and the check holds.
    for (const platform::DisplayObject* node = target.get(); node; node = node->parent()) {
        EXPECT_NE(node, &button) << "a tap at the hidden button's place reaches it";
    }
}

TEST_F(FarmOffersTest, TheResultsCloseCloseTheirFieldButtonOrHideTheCollectionButton) {
    field().unlockFacility(2, 1);
    enter([](Pro& pro) {
        pro.progress().finish(Tutorial::Fever);
        pro.progress().finish(Tutorial::RainbowStoneAuto);
    });
    Pro& pro = *main->pro;
    for (const char* mode : {"money", "rainbow_stone", "rainbow_stone_auto"}) {
        SCOPED_TRACE(mode);
        pro.charges().setGoldenSheepChargeRemainingSec(0);
        pro.charges().setAmagoiChargeRemainingSec(0);
        layStones(2);
        // The every-second step opens the charged buttons and brings the collection button up.
        scene->everySecCallback();
        EXPECT_EQ(view().goldenSheepButton->currentLabel().substr(0, 4), "open");
        EXPECT_EQ(view().amagoiWoolButton->currentLabel().substr(0, 4), "open");
        // The collection button comes up over several frames, and its offer is opened only when it
        // has fully shown.
        ASSERT_TRUE(runUntil([this] { return scene->rainbowStoneAutoButton->currentLabel() == "showed"; }, 30));
        open(mode);
        ASSERT_TRUE(popupAppeared());
        finish(RewardPop::VIDEO_FINISHED);
        // Asks for the result popup first, so the offer still in front cannot satisfy the wait.
        // The limit is generous because the collection screen plays before its result comes.
        ASSERT_TRUE(runUntil([this] { return scene->offers().rewardResultPop && popupAppeared(1); }, 200));
        ASSERT_TRUE(closeFront());
        const std::string m = mode;
        // Comparing two truths checks both sides: the button of this mode must have closed, and
        // those of the other modes must not have.
        EXPECT_EQ(view().goldenSheepButton->currentLabel() == "close", m == "money");
        EXPECT_EQ(view().amagoiWoolButton->currentLabel() == "close", m == "rainbow_stone");
        const std::string collect = scene->rainbowStoneAutoButton->currentLabel();
        // Either label will do, as the button may still be on its way out or already gone.
        EXPECT_EQ(collect == "hide" || collect == "hidden", m == "rainbow_stone_auto") << collect;
        // Back to the start of the next case.
        view().goldenSheepButton->open();
        view().amagoiWoolButton->open();
    }
}

TEST_F(FarmOffersTest, TheCollectionScreenRunsSixtyFramesThenShowsWhatWasCollected) {
    field().unlockFacility(2, 1);
    enter();
    layStones(3);
    scene->tapRainbowStoneAutoButton();
    ASSERT_TRUE(popupAppeared());
    finish(RewardPop::VIDEO_FINISHED);
    untilOfferGone();
    auto& screen = *scene->rainbowStoneAutoInterruptScreen;
    auto body = screen.getChildAs<platform::MovieClip>("body");
    ASSERT_TRUE(body);
    ASSERT_TRUE(screen.visible());
    EXPECT_EQ(screen.currentLabel(), "open");
    // Counted after the frame in which the offer went, which was the chain's first.
    int frame = 0;
    int started = -1;
    int closing = -1;
    // The limit of 100 ends the loop if the result popup never comes, and the frame check below
    // then fails.
    while (frame < 100 && !scene->offers().rewardResultPop) {
        // The local counter hides the fixture's method of the same name, hence the explicit this.
        this->frame();
        ++frame;
        if (started < 0 && body->currentLabel() == "start") started = frame;
        if (closing < 0 && screen.currentLabel() == "close") closing = frame;
    }
    // One frame of the chain had passed before counting began, so 9, 49 and 59 are its tenth,
    // fiftieth and sixtieth frames.
    EXPECT_EQ(started, 9);
    EXPECT_EQ(closing, 49);
    EXPECT_EQ(frame, 59);
    EXPECT_FALSE(screen.visible());
    ASSERT_TRUE(scene->offers().rewardResultPop);
    EXPECT_EQ(scene->offers().rewardResultPop->mode, "rainbow_stone_auto");
    // The stones kept for the screen are back to zero once the result popup is up.
    EXPECT_DOUBLE_EQ(scene->offers().rewardedStones, 0);
}

TEST_F(FarmOffersTest, ALateVideoAnswerOrAnOfferTappedTwiceGrantsOnce) {
    enter();
    Pro& pro = *main->pro;
    pro.charges().setGoldenSheepChargeRemainingSec(0);
    scene->tapGoldenSheepButton();
    // Copied, so that the check after the second tap compares with the offer the first tap opened.
    auto first = scene->offers().rewardPop;
    scene->tapGoldenSheepButton();
    EXPECT_EQ(scene->offers().rewardPop, first) << "a second tap opens no second offer";
    EXPECT_EQ(scene->presenter().coveredCount(), 0u);
    ASSERT_TRUE(popupAppeared());
    const double money = pro.money();
    // Taken before the answer, so that it can still be called after the offer has gone.
    auto callback = first->videoFinishedCallback;
    first->finishedCallback("finished");
    const double paid = money + first->tmp;
    EXPECT_DOUBLE_EQ(pro.money(), paid);
    untilOfferGone();
    // The callback of an offer that has gone grants nothing.
    const double later = pro.money();
    callback();
    EXPECT_DOUBLE_EQ(pro.money(), later);
}

}  // namespace
}  // namespace tovinka::testing
