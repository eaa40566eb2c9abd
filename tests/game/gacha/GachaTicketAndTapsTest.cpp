/*
 * Drives the popup by taps and by the game clock, and checks what it does and what it leaves
 * alone. A golden pull without a ticket leads to the video offer, whose queued result decides
 * between a grant, an error popup and nothing. Other tests cover taps during a pull, the normal
 * machine's refill countdown, and the selection and landmark results that last from one showing to
 * the next.
 */
#include <gtest/gtest.h>

#include "game/gacha/GachaPopFixture.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/RewardResultPop.h"

namespace tovinka::testing {
namespace {

using scenes::Common::RewardPop;
using GachaTicketAndTapsTest = GachaPopFixture;

TEST_F(GachaTicketAndTapsTest, TheTicketVideoByResult) {
    struct Case {
        const char* name;
        std::vector<const char*> queued;
        uint32_t ticketsAfter;
        const char* errorTitle;  // empty: no error popup
    };
    // The queued names are the results the next videos report; an empty queue means there is no
    // video to show. Only a finished video grants tickets, 3 at once.
    const std::vector<Case> cases = {
        {"finished", {"finished"}, 3, ""},
        {"stopped", {"stopped"}, 0, ""},
        {"failed", {"failed"}, 0, "failed"},
        {"no video", {}, 0, "no_ad"},
    };
    // Holding the last result popup keeps its address in use, so a different pointer really means
    // a new object. Only one row of the table finishes a video, so the comparison in the loop is
    // with null; the second finished video after the loop compares two real popups.
    std::shared_ptr<scenes::Common::RewardResultPop> lastResult;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTickets(0);
        // The total is cleared for each case, so the check below reads 1 after a finished video
        // and 0 otherwise, whatever earlier cases counted.
        pro().records().setTotal(Total::GoldGachaReward, 0);
        open(true);
        EXPECT_EQ(label("wumbButton"), "gold_disabled");
        tapOn(part("wumbButton"));
        EXPECT_FALSE(pop->isPlayingAnimation) << "no pull without a ticket";
        ASSERT_NE(pop->offerPop(), nullptr);
        EXPECT_EQ(pop->presenter().currentPopup(), pop->offerPop());
        EXPECT_EQ(pop->offerPop()->mode, "gacha_ticket");
        EXPECT_EQ(pop->offerPop()->tmp, 3);
        step(20);
        // The result is queued before the tap, because the tap on the reward button is what starts
        // the video.
        queueAds(c.queued);
        tapOn(child<platform::MovieClip>(*pop->offerPop(), "rewardButton"));
        step(30);
        EXPECT_EQ(pro().goldGachaStock(), c.ticketsAfter);
        EXPECT_EQ(pro().records().total(Total::GoldGachaReward), c.ticketsAfter ? 1u : 0u);
        if (c.ticketsAfter) {
            // The video's own suspend saved 0 tickets; nothing saves after the grant but the grant.
            EXPECT_EQ(storedInt("gachaTicket"), 3) << "the watched tickets are saved at once";
            ASSERT_NE(pop->resultPop(), nullptr);
            EXPECT_NE(pop->resultPop(), lastResult) << "a new result popup per finished video";
            EXPECT_EQ(pop->resultPop()->mode, "gacha_ticket");
            EXPECT_EQ(pop->presenter().currentPopup(), pop->resultPop());
            EXPECT_EQ(label("wumbButton"), "gold_enabled");
            EXPECT_EQ(label("goldButton"), "ok_down");
            lastResult = pop->resultPop();
        } else {
            EXPECT_EQ(storedInt("gachaTicket"), 0);
        }
        if (*c.errorTitle) {
            ASSERT_NE(pop->errorPop(), nullptr);
            EXPECT_EQ(pop->presenter().currentPopup(), pop->errorPop());
            EXPECT_EQ(pop->errorPop()->titleLabel(), c.errorTitle);
        }
        // A stopped video expects neither a result nor an error popup, so there may be nothing
        // here to close.
        if (auto current = pop->presenter().currentPopup()) current->close();
        step(30);
        EXPECT_FALSE(pop->presenter().isShowingPopup());
        closeMachine();
    }
    // A second finished video gets its own result popup again.
    setTickets(0);
    open(true);
    tapOn(part("wumbButton"));
    step(20);
    queueAds({"finished"});
    tapOn(child<platform::MovieClip>(*pop->offerPop(), "rewardButton"));
    step(30);
    EXPECT_NE(pop->resultPop(), lastResult);
}

TEST_F(GachaTicketAndTapsTest, TapsAreIgnoredWhilePullingAndTabsIgnoreTheirOwnMachine) {
    open();
    tapOn(part("normalButton"));
    EXPECT_FALSE(pop->isSelectedGold);
    pull();
    step();
    // One step into the pull, the other tab, the close button and a second pull are all tapped.
    // The stock of 2 below shows that one pull was taken from the initial 3.
    tapOn(part("goldButton"));
    tapOn(part("closeButton"));
    tapOn(part("wumbButton"));
    EXPECT_FALSE(pop->isSelectedGold);
    EXPECT_FALSE(pop->shouldClose());
    EXPECT_EQ(pro().normalGachaStock(), 2u) << "one pull only";
    // Sixty steps outlast a normal pull with stock left, which ends after 48, so the tabs respond
    // again.
    step(60);
    EXPECT_FALSE(pop->isPlayingAnimation);
    tapOn(part("goldButton"));
    EXPECT_TRUE(pop->isSelectedGold);
    EXPECT_EQ(label("goldButton"), "ok_down");
    tapOn(part("goldButton"));
    EXPECT_TRUE(pop->isSelectedGold);
    tapOn(part("normalButton"));
    EXPECT_FALSE(pop->isSelectedGold);
}

// An empty golden machine answers the pull button with a video offer; the empty normal machine
// does nothing, so neither a popup nor the button sound may follow.
TEST_F(GachaTicketAndTapsTest, AnEmptyNormalMachineIsSilentAndTheLockedTabCannotBeTapped) {
    pro().progress().setFinished(Tutorial::Gacha, false);
    setNormalStock(0);
    open();
    EXPECT_EQ(label("goldButton"), "lock");
    tapOn(part("wumbButton"));
    EXPECT_FALSE(pop->isPlayingAnimation);
    EXPECT_FALSE(pop->presenter().isShowingPopup());
    EXPECT_FALSE(sePlaying("WUMBWUMB"));
    EXPECT_FALSE(sePlaying("BUTTON"));
    tapOn(part("goldButton"));
    EXPECT_FALSE(pop->isSelectedGold);
    EXPECT_EQ(label("goldButton"), "lock");
}

TEST_F(GachaTicketAndTapsTest, TheRefillCountdownGaugeAndReport) {
    // Pads both parts to two digits: 65 seconds become 01:05.
    const auto mmss = [](uint32_t sec) {
        const auto two = [](uint32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
        return two(sec / 60) + ":" + two(sec % 60);
    };
    // The gauge fills as the 300 second refill passes: with 150 seconds left the mask is 106 * (1
    // - 0.5) = 53 wide, and with 0 left it has its full width of 106.
    const auto expectCounters = [&](uint32_t sec) {
        EXPECT_EQ(text(pop->normalTab().timeText()), mmss(sec));
        EXPECT_NEAR(pop->normalTab().gaugeMask()->width(), 106.0 * (1 - sec / 300.0), 1e-6);
    };
    // With a single pull left, the pull below empties the machine and so starts the countdown.
    setNormalStock(1);
    open();
    expectCounters(0);
    EXPECT_EQ(text(pop->normalTab().timeText()), "00:00") << "no countdown while pulls are left";
    pull();
    step(60);
    EXPECT_EQ(label("normalButton"), "ng_down");
    EXPECT_EQ(label("wumbButton"), "normal_disabled");
    const uint32_t start = pro().normalGachaRemainingSec();
    // The 60 steps that play out the last pull may already have used a few seconds of the 300.
    EXPECT_GE(start, 297u);
    expectCounters(start);
    // The game clock's seconds: the counters follow while the popup shows.
    for (int i = 0; i < 60; ++i) frame(30);
    EXPECT_EQ(pro().normalGachaRemainingSec(), start - 60);
    expectCounters(start - 60);
    // An empty report leaves the view; the counters are not refreshed once closed.
    const std::string ticketsShown = text(pop->goldTab().countText());
    // The stock is changed first so that a wrong refresh would show: the text has to keep its old
    // count now and reads 7 only after reopening.
    setTickets(7);
    pop->normalGachaStateChangedCallback(false);
    EXPECT_EQ(text(pop->goldTab().countText()), ticketsShown);
    closeMachine();
    const std::string shownAtClose = text(pop->normalTab().timeText());
    for (int i = 0; i < 30; ++i) frame(30);
    EXPECT_EQ(text(pop->normalTab().timeText()), shownAtClose) << "no counter runs while closed";
    open();
    expectCounters(pro().normalGachaRemainingSec());
    EXPECT_EQ(text(pop->goldTab().countText()), "7");
    // The limit of 400 seconds lies beyond the full refill time. The loop stops in the frame that
    // refills the stock and nothing is stepped after it, so the labels below must have changed in
    // that same frame.
    for (int i = 0; i < 400 && pro().normalGachaStock() == 0; ++i) frame(30);
    ASSERT_EQ(pro().normalGachaStock(), 3u);
    EXPECT_EQ(label("normalButton"), "ok_down") << "the refill report refreshes the view at once";
    EXPECT_EQ(label("wumbButton"), "normal_enabled");
    EXPECT_EQ(text(pop->normalTab().timeText()), "00:00");
    EXPECT_EQ(text(pop->normalTab().countText()), "3");
}

TEST_F(GachaTicketAndTapsTest, TheMachineLastSelectedSurvivesReopeningAndANormalPullKeepsTheLandmark) {
    pro().charges().setGoldGachaNoHitCount(5);
    open(true);
    pull();
    step(GachaPop::BOX_OPEN_DELAY_FRAMES + GachaPop::DECORATION_POP_DELAY_FRAMES +
         GachaPop::DECORATION_END_DELAY_FRAMES + 5);
    EXPECT_EQ(pop->dropDecoNo, 51);
    EXPECT_TRUE(pop->isDropNewDeco);
    pop->presenter().currentPopup()->close();
    step(40);
    EXPECT_TRUE(pop->shouldClose() || !provider->isShowingPopup()) << "the machine closes with the landmark";
    for (int i = 0; i < 40 && provider->isShowingPopup(); ++i) step();
    EXPECT_TRUE(pop->isDropNewDeco) << "read by the owner once the machine has closed";
    // The popup is shown directly because open() would set isSelectedGold itself and hide whether
    // the selection was kept.
    provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN);
    untilShown();
    EXPECT_TRUE(pop->isSelectedGold);
    EXPECT_FALSE(pop->isDropNewDeco) << "cleared at each appearance";
    tapOn(part("normalButton"));
    pull();
    step(60);
    // The number of the last drawn landmark outlives a normal pull, so only isDropNewDeco tells
    // whether this showing brought a new one.
    EXPECT_EQ(pop->dropDecoNo, 51);
    EXPECT_FALSE(pop->isDropNewDeco);
}

}  // namespace
}  // namespace tovinka::testing
