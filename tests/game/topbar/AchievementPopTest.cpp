/*
 * Checks the achievement popup from the save data through to the reward that is paid. Rows are
 * built from the player's save and the master tables, shown as a list of row objects, and each
 * row's text, gauge, marks and button are compared with the state they stand for. Receiving a
 * reward, by a tap or by a direct call, changes the save, opens a second popup on the list's own
 * presenter, and rebuilds the list once that popup has appeared. Row pointers taken before that
 * rebuild are therefore stale and must be looked up again. Some tests build single rows without
 * any popup, to cover texts and states that a small save would not reach.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data/Master/AchievementMaster.h"
#include "data/Master/Master.h"
#include "data/Master/MasterCell.h"
#include "support/PopupFixture.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/display/TextField.h"
#include "scenes/Achievement/AchievementPop.h"
#include "scenes/Achievement/AchievementRows.h"
#include "scenes/Achievement/AchievementListContent.h"
#include "scenes/Achievement/ReceivedPop.h"
#include "scenes/Achievement/ScrollContainer.h"

namespace tovinka::testing {
namespace {

using scenes::Achievement::AchievementPop;
using scenes::Achievement::AchievementRows;
using scenes::Achievement::AchievementListContent;
using scenes::Achievement::ScrollContainer;

std::string textOf(const platform::DisplayObjectContainer& in, const char* name) {
    auto* f = dynamic_cast<platform::TextField*>(in.getChildByName(name).get());
    return f ? f->text() : "<none>";
}
std::string rewardText(const platform::MovieClip& row) {
    auto item = row.getChildAs<platform::MovieClip>("rewardItem");
    auto mc = item ? item->getChildAs<platform::MovieClip>("mc") : nullptr;
    return mc ? textOf(*mc, "numText") : "<none>";
}
std::shared_ptr<platform::MovieClip> part(const platform::MovieClip& row, const char* name) {
    return row.getChildAs<platform::MovieClip>(name);
}

class AchievementPopTest : public PopupFixture {
protected:
    // The dispose hook tests pop first because several tests never open the popup and leave it
    // null.
    void SetUp() override {
        PopupFixture::SetUp();
        freshMissions();
        disposeLoop = [this] {
            if (pop) pop->dispose();
        };
    }
    // The reference is mutable on purpose: the test of bad master rows edits cells through it, and
    // both rows() and an opened popup then read the edited table.
    data::Master::AchievementMaster& master() { return *main->master->achievement; }
    // Builds the row data straight from the current save, so list order and selection can be
    // tested without opening a popup.
    std::vector<AchievementRows::Row> rows() { return AchievementRows::build(pro(), master()); }
    // May be called again after the popup has closed: the same object is kept, and initialize runs
    // each time so that the rows reflect the save as it is now. Set up the save before calling it.
    void open() {
        if (!pop) pop = std::make_shared<AchievementPop>(*main->services());
        pop->initialize();
        provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
        popLoop = [this] { pop->playLoop(); };
        untilShown();
    }
    // This is the list's live vector, so its elements are replaced when a received reward rebuilds
    // the list.
    const std::vector<std::shared_ptr<AchievementListContent>>& contents() { return pop->list()->contents; }
    // The type is needed as well as the number, because the two kinds share numbers: daily 1 and
    // achievement 1 can both be on the list. Gives null when no such row is shown.
    std::shared_ptr<AchievementListContent> row(const std::string& type, int32_t no) {
        for (const auto& c : contents()) {
            if (c->achievementType == type && c->no == no) return c;
        }
        return nullptr;
    }

    std::shared_ptr<AchievementPop> pop;
};

TEST_F(AchievementPopTest, TheListOverSmallSaves) {
    struct Case {
        const char* name;
        std::function<void(Pro&)> save;
        // The shown rows as kind letter and number: d = daily, a = achievement; * = shown as received.
        std::vector<std::string> shown;
    };
    // A new game gives three dailies in the order the save holds them, then one achievement for
    // each of six genres. A received achievement gives its place to the next one of its genre,
    // whose number need not follow on: with 11 to 20 received, 61 stands there. An unknown daily
    // is dropped without a substitute, which leaves eight rows.
    const std::vector<Case> cases = {
        {"a new game", [](Pro&) {}, {"d2", "d3", "d1", "a1", "a11", "a21", "a31", "a41", "a51"}},
        {"other dailies of the day",
         [](Pro& p) { p.missions().setTodayDailyNos({5, 4, 1}); },
         {"d5", "d4", "d1", "a1", "a11", "a21", "a31", "a41", "a51"}},
        // As text "100" sorts before "50"; the list compares the targets as numbers.
        {"the first capture achievement received",
         [](Pro& p) { p.missions().setAchievementReceivedNos({1}); },
         {"d2", "d3", "d1", "a2", "a11", "a21", "a31", "a41", "a51"}},
        {"received out of order",
         [](Pro& p) { p.missions().setAchievementReceivedNos({2, 1, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}); },
         {"d2", "d3", "d1", "a3", "a61", "a21", "a31", "a41", "a51"}},
        {"a genre fully received",
         [](Pro& p) {
             // These two ranges together use up the genre that starts at 21, so nothing is left to
             // move on to and its last number, 71, stays on the list marked as received.
             for (uint32_t no = 21; no <= 30; ++no) p.missions().receiveAchievement(no);
             for (uint32_t no = 64; no <= 71; ++no) p.missions().receiveAchievement(no);
             p.records().setTotal(Total::Fever, 300);
         },
         {"d2", "d3", "d1", "a1", "a11", "a71*", "a31", "a41", "a51"}},
        {"dailies received",
         [](Pro& p) {
             // Unlike achievements, received dailies keep their place and only change their mark.
             p.missions().setTodayDailyReceivedNos({2, 3});
             p.records().setToday(Today::CapturedSheep, 10);
             p.records().setToday(Today::Fever, 2);
         },
         {"d2*", "d3*", "d1", "a1", "a11", "a21", "a31", "a41", "a51"}},
        {"a daily the master does not know", [](Pro& p) { p.missions().setTodayDailyNos({2, 9, 1}); },
         {"d2", "d1", "a1", "a11", "a21", "a31", "a41", "a51"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from clean missions, otherwise numbers received in one case would move
        // the rows of the next.
        freshMissions();
        c.save(pro());
        std::vector<std::string> got;
        for (const auto& r : rows()) {
            // For example, daily 2 already received becomes "d2*", and achievement 11 still open
            // becomes "a11".
            got.push_back((r.achievementType == "daily" ? "d" : "a") + std::to_string(r.no) + (r.isReceived ? "*" : ""));
        }
        EXPECT_EQ(got, c.shown);
    }
}

TEST_F(AchievementPopTest, RowsStandOnePitchApartAndTheCompleteDailyCounts) {
    // With dailies 2 and 3 received, the daily for completing all of them stands at 2 of 2 and can
    // be received itself.
    pro().missions().setTodayDailyReceivedNos({2, 3});
    pro().records().setToday(Today::CapturedSheep, 10);
    pro().records().setToday(Today::Fever, 2);
    open();
    ASSERT_EQ(contents().size(), 9u);
    // The first row stands at 0, and each further row one pitch lower, whatever its kind.
    for (size_t i = 0; i < contents().size(); ++i) EXPECT_DOUBLE_EQ(contents()[i]->y(), i * ScrollContainer::ROW_PITCH);
    auto complete = row("daily", 1);
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(textOf(*complete, "descriptionText"), "Complete all Daily Missions!");
    EXPECT_EQ(textOf(*complete, "gaugeText"), "2/2");
    EXPECT_TRUE(complete->isReceivable());
    // Calls the popup directly, without the button. The list of received numbers grows to three,
    // yet the cleared count stays at 2, since this daily does not count towards its own target.
    pop->receive("daily", 1, "gacha_ticket", 2);
    EXPECT_EQ(pro().todayDailyClearedCount(), 2u) << "the third daily leaves the count at 2";
    EXPECT_EQ(pro().missions().todayDailyReceivedNos().size(), 3u);
    untilShown(pop->presenter());
    // The wait above lets the list rebuild, so the row has to be fetched again to see the received
    // state.
    complete = row("daily", 1);
    ASSERT_NE(complete, nullptr);
    EXPECT_TRUE(part(*complete, "completeMark")->visible());
    EXPECT_FALSE(part(*complete, "fullCompleteMark")->visible());
    EXPECT_FALSE(part(*complete, "receiveButton")->visible());
    EXPECT_FALSE(part(*complete, "rewardItem")->visible());
}

TEST_F(AchievementPopTest, EachGenreItsTextAndEachRewardItsFace) {
    struct Case {
        const char* genre;
        const char* reward;
        double amount;
        const char* text;
        const char* face;
        const char* shown;
    };
    // The target of 40 is set into each sentence. Money is shortened to two decimals and a letter,
    // so 1500 reads "1.50B" and 0 reads "0.00A", while other rewards show a multiplication sign
    // and the plain amount. An unknown genre or reward still gives a readable row.
    const std::vector<Case> cases = {
        {"sheep_collection", "gacha_ticket", 3, "Round up 40 kinds of sheep!", "other", "\u00d7 3"},
        {"sheep_capture", "money", 1500, "Round up 40 sheep!", "money", "1.50B"},
        {"fever", "rainbow_stone", 15, "Play Vuzevudido 40 times!", "other", "\u00d7 15"},
        {"mix", "toami", 3, "Make 40 sheep by ruffling!", "other", "\u00d7 3"},
        {"gacha", "money", 0, "Spin the Wumbly Capsule 40 times!", "money", "0.00A"},
        {"factory", "rainbow_stone", 50, "Create 40 items in your workshops!", "other", "\u00d7 50"},
        {"complete", "gacha_ticket", 2, "Complete all Daily Missions!", "other", "\u00d7 2"},
        {"unknown_genre", "mystery", 1, "Undefined", "other", "\u00d7 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.genre);
        auto r = std::make_shared<AchievementListContent>(*main->myClickManager, *main->soundMaster);
        r->initialize(7, "achievement", c.genre, 40, 10, c.reward, c.amount, false);
        EXPECT_EQ(textOf(*r, "descriptionText"), c.text);
        // The unknown genre is left out here because the test expects no particular icon frame for
        // it.
        if (std::string(c.genre) != "unknown_genre") {
            EXPECT_EQ(part(*r, "icon")->currentLabel(), c.genre);
        }
        auto item = part(*r, "rewardItem");
        EXPECT_EQ(item->currentLabel(), c.face);
        EXPECT_EQ(rewardText(*r), c.shown);
        auto mc = item->getChildAs<platform::MovieClip>("mc");
        // The clip's width depends on the amount shown, so its x has to be minus half of that
        // width for each reward.
        EXPECT_NEAR(mc->x(), -mc->width() / 2, 1e-9) << "the reward is centred";
        // Only the "other" face is checked for an inner icon named after the reward code; the
        // money face has its own frame.
        if (std::string(c.face) == "other" && std::string(c.reward) != "mystery") {
            EXPECT_EQ(mc->getChildAs<platform::MovieClip>("icon")->currentLabel(), c.reward);
        }
        // This row belongs to no list, so the test has to dispose of it.
        r->dispose();
    }
}

TEST_F(AchievementPopTest, GaugesMarksAndButtonsFollowTheStateTable) {
    struct Case {
        const char* name;
        const char* type;
        // total is the target and current the progress, in the order initialize takes them,
        // whereas the gauge text prints them the other way round.
        uint32_t total, current;
        bool received;
        const char* gaugeText;
        double bar;
        bool complete, fullComplete, reward, button;
        const char* buttonFrame;
        bool receivable;
    };
    // The bar stops at full while the text keeps the real progress: 12 of 10 reads "12/10" with a
    // bar of 1. A target of 0 counts as reached, with a full bar and a live button. Once received,
    // the reward and button disappear, and the mark depends on the type: completeMark for a daily,
    // fullCompleteMark for an achievement.
    const std::vector<Case> cases = {
        {"below the target", "achievement", 10, 4, false, "4/10", 0.4, false, false, true, true, "disable", false},
        {"at the target", "achievement", 10, 10, false, "10/10", 1, false, false, true, true, "enable", true},
        {"past the target", "daily", 10, 12, false, "12/10", 1, false, false, true, true, "enable", true},
        {"a received daily", "daily", 2, 2, true, "2/2", 1, true, false, false, false, "disable", false},
        {"a received achievement", "achievement", 300, 320, true, "320/300", 1, false, true, false, false, "disable",
         false},
        {"a target of 0", "achievement", 0, 0, false, "0/0", 1, false, false, true, true, "enable", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = std::make_shared<AchievementListContent>(*main->myClickManager, *main->soundMaster);
        r->initialize(3, c.type, "mix", c.total, c.current, "toami", 3, c.received);
        EXPECT_EQ(textOf(*r, "gaugeText"), c.gaugeText);
        EXPECT_NEAR(part(*r, "gauge")->width(), AchievementListContent::GAUGE_WIDTH * c.bar, 1e-6);
        EXPECT_EQ(part(*r, "completeMark")->visible(), c.complete);
        EXPECT_EQ(part(*r, "fullCompleteMark")->visible(), c.fullComplete);
        EXPECT_EQ(part(*r, "rewardItem")->visible(), c.reward);
        EXPECT_EQ(part(*r, "receiveButton")->visible(), c.button);
        // Frame and mouse state are checked even where the button is hidden, so a received row
        // must also have a dead button.
        EXPECT_EQ(part(*r, "receiveButton")->currentLabel(), c.buttonFrame);
        EXPECT_EQ(part(*r, "receiveButton")->mouseEnabled(), c.receivable);
        EXPECT_EQ(r->isReceivable(), c.receivable);
        r->dispose();
    }
}

// Every row of the master, with its own target in the sentence, reads in full inside the row's box.
TEST_F(AchievementPopTest, EveryDescriptionFitsItsBox) {
    using data::Master::MasterCell;
    for (const auto* list : {&master().dailyList(), &master().achievementList()}) {
        for (const auto& [key, cells] : *list) {
            auto r = std::make_shared<AchievementListContent>(*main->myClickManager, *main->soundMaster);
            // Column 3 holds the target, 6 the type, 7 the genre and 8 the reward code. Number,
            // progress and amount are fixed, as only the description is measured.
            r->initialize(1, MasterCell::textAt(cells, 6), MasterCell::textAt(cells, 7),
                          MasterCell::uintAt(cells, 3), 0, MasterCell::textAt(cells, 8), 1, false);
            auto* text = dynamic_cast<platform::TextField*>(r->getChildByName("descriptionText").get());
            ASSERT_NE(text, nullptr);
            SCOPED_TRACE(text->text());
            EXPECT_LE(text->textWidth(), text->boxWidth());
            EXPECT_LE(text->textHeight(), text->boxHeight());
            r->dispose();
        }
    }
}

TEST_F(AchievementPopTest, AMoneyRewardIsTheValueTimesThePeak) {
    struct Case {
        double peak;
        double paid;
        const char* shown;
    };
    // The row pays three times the peak: 1500 gives 4500, shown as "4.50B". A peak of 0 pays
    // nothing, but the reward can still be received and its popup still appears.
    for (const Case& c : std::vector<Case>{{1500, 4500, "4.50B"}, {0, 0, "0.00A"}}) {
        SCOPED_TRACE(c.peak);
        freshMissions();
        // Has to come before open(), because the row already carries the finished amount in
        // rewardNum.
        pro().sales().setPeakSalesPerDay(c.peak);
        pro().records().setToday(Today::CapturedSheep, 10);
        // Empties the purse, so the balance after the tap is exactly what was paid.
        pro().subMoney(pro().money());
        open();
        auto daily = row("daily", 2);
        ASSERT_NE(daily, nullptr);
        EXPECT_DOUBLE_EQ(daily->rewardNum, c.paid);
        EXPECT_EQ(rewardText(*daily), c.shown);
        tapOn(daily->receiveButton);
        EXPECT_DOUBLE_EQ(pro().money(), c.paid);
        untilShown(pop->presenter());
        // The received popup is closed first and given frames to go, then the list, so that the
        // next case can show the same popup object again.
        pop->receivedPop()->close();
        step(30);
        pop->close();
        step(30);
    }
}

TEST_F(AchievementPopTest, ADoubleTapOnReceiveGrantsOnce) {
    pro().records().setToday(Today::CapturedSheep, 10);
    // A peak of 100 makes the reward 300, so a second grant would show up as 600.
    pro().sales().setPeakSalesPerDay(100);
    pro().subMoney(pro().money());
    open();
    auto daily = row("daily", 2);
    ASSERT_NE(daily, nullptr);
    // Both taps come before the frames are stepped, so the button must be disabled within the
    // first tap itself and not at the next frame.
    tapBetweenFrames(daily->receiveButton);
    EXPECT_FALSE(daily->receiveButton->mouseEnabled()) << "dead at the tap";
    tapBetweenFrames(daily->receiveButton);
    step(3);
    // A receive for a number already recorded, as a stale row would send it, is refused too.
    pop->receive("daily", 2, "money", 300);
    EXPECT_DOUBLE_EQ(pro().money(), 300);
    EXPECT_EQ(std::count(pro().missions().todayDailyReceivedNos().begin(), pro().missions().todayDailyReceivedNos().end(), 2u), 1);
    EXPECT_TRUE(platform::Log::contains("is already received"));
}

TEST_F(AchievementPopTest, EveryRewardCodeGrantsItsOwnAndAnUnknownOneIsStillRecorded) {
    struct Case {
        const char* code;
        std::function<double(Pro&)> held;
        double before, amount, after;
    };
    // Two cases run into a ceiling: 98 + 3 stops at 99, and 9998 + 5 stops at 9999. The unknown
    // code is read through the money balance, which must stay at 0.
    const std::vector<Case> cases = {
        {"money", [](Pro& p) { return p.money(); }, 0, 250, 250},
        {"toami", [](Pro& p) { return double(p.toamiStock()); }, 98, 3, 99},
        {"rainbow_stone", [](Pro& p) { return double(p.rainbowStone()); }, 9998, 5, 9999},
        {"gacha_ticket", [](Pro& p) { return double(p.goldGachaStock()); }, 10, 3, 13},
        {"mystery", [](Pro& p) { return p.money(); }, 0, 7, 0},
    };
    open();
    // Each case uses a number of its own, from 31 upwards, because a number already recorded would
    // be refused.
    int32_t no = 31;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        pro().subMoney(pro().money());
        // The difference may be negative, hence the signed cast: a stock of 99 left by an earlier
        // case needs -1 to come back to 98.
        pro().addToamiStock(98 - int64_t(pro().toamiStock()));
        pro().subRainbowStone(pro().rainbowStone());
        pro().addRainbowStone(9998);
        pro().subGachaTicket(pro().goldGachaStock());
        pro().addGachaTicket(10);
        ASSERT_DOUBLE_EQ(c.held(pro()), c.before);
        pop->receive("achievement", no, c.code, c.amount);
        EXPECT_DOUBLE_EQ(c.held(pro()), c.after);
        // Holds for the unknown code too: the number is recorded although nothing was granted.
        EXPECT_NE(std::find(pro().missions().achievementReceivedNos().begin(), pro().missions().achievementReceivedNos().end(), uint32_t(no)),
                  pro().missions().achievementReceivedNos().end());
        ++no;
        untilShown(pop->presenter());
        pop->receivedPop()->close();
        // Waits at most 30 frames for the popup to leave, so the next receive starts with nothing
        // in front.
        for (int i = 0; i < 30 && pop->presenter().isShowingPopup(); ++i) step();
    }
}

TEST_F(AchievementPopTest, TheReceivedPopRevealsThenItsCloseGoesLiveAfterFifteenFrames) {
    pro().records().setToday(Today::CapturedSheep, 10);
    // Sets up the state that closing the received popup must change: three recorded moments and an
    // unfinished first interstitial. After the close, the moments are gone and the flag is set.
    for (AdMoment moment : {AdMoment::Captured, AdMoment::Mixed, AdMoment::Fevered}) pro().adState().record(moment);
    pro().adState().setFinishedFirstTimeInterstitial(false);
    open();
    auto daily = row("daily", 2);
    tapOn(daily->receiveButton);
    auto received = pop->receivedPop();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(pop->presenter().currentPopup(), received);
    EXPECT_EQ(received->getIcon->currentLabel(), "init");
    // Compares pointers, not contents. The test still holds the old row through daily, so a
    // rebuilt row cannot happen to reuse its address.
    EXPECT_EQ(row("daily", 2), daily) << "the list waits for the received popup to appear";
    // Frames until the presenter has called didAppear (its transition rests at "stop").
    untilShown(pop->presenter());
    EXPECT_NE(row("daily", 2), daily) << "rebuilt once the received popup has appeared";
    EXPECT_TRUE(part(*row("daily", 2), "completeMark")->visible());
    EXPECT_EQ(received->topIcon->currentLabel(), "show");
    // Frames counted from the one in which it appeared (frame 1): the badge at 10, the close at 15.
    EXPECT_FALSE(received->closeButton->mouseEnabled());
    // Stays at -1 if the button never goes live within the loop, which then fails the comparison
    // with 15. The loop starts at 2 because the frame of appearance counts as 1.
    int live = -1;
    for (int i = 2; i <= 20 && live < 0; ++i) {
        step();
        if (received->closeButton->mouseEnabled()) live = i;
        if (i == 9) {
            EXPECT_EQ(received->getIcon->currentLabel(), "init");
        }
        if (i == 10) {
            EXPECT_EQ(received->getIcon->currentLabel(), "show");
        }
    }
    EXPECT_EQ(live, 15);
    tapOn(received->closeButton);
    EXPECT_TRUE(received->shouldClose());
    EXPECT_TRUE(pro().adState().isFinishedFirstTimeInterstitial());
    EXPECT_FALSE(pro().adState().has(AdMoment::Captured) || pro().adState().has(AdMoment::Mixed) || pro().adState().has(AdMoment::Fevered));
}

// The list's close, tapped while the received popup stands in front, waits for that popup's close.
TEST_F(AchievementPopTest, TheListClosesOnlyOnceTheReceivedPopHasGone) {
    pro().records().setToday(Today::CapturedSheep, 10);
    open();
    tapOn(row("daily", 2)->receiveButton);
    untilShown(pop->presenter());
    // Twenty frames take the received popup past the fifteenth, where its close button goes live;
    // an earlier tap on it would do nothing.
    step(20);
    const auto close = pop->getChildByName("closeButton");
    // The received popup's dim keeps the tap from the list's close button behind it.
    tapOn(close);
    EXPECT_FALSE(pop->shouldClose());
    EXPECT_TRUE(pop->presenter().isShowingPopup());
    tapOn(pop->receivedPop()->closeButton);
    // The list's close button is tried again only after the popup has left the presenter, since
    // until then it would still be covered.
    for (int i = 0; i < 30 && pop->presenter().isShowingPopup(); ++i) step();
    ASSERT_FALSE(pop->presenter().isShowingPopup());
    tapOn(close);
    EXPECT_TRUE(pop->shouldClose());
}

TEST_F(AchievementPopTest, BadMasterRowsAreLeftOutOrShownFull) {
    auto& list = master().achievementList();
    // A target that is no number drops the row, as does the empty cell in row 11, and the next
    // achievement of the genre takes the place. The 0 given to row 21 is a valid number, so that
    // row stays and counts as reached.
    list["1"][3] = "many";
    list["11"][5] = "";
    list["21"][3] = "0";
    // Clears earlier log lines, so the message looked for below can only come from the build that
    // follows.
    platform::Log::clearHistory();
    const auto shown = rows();
    // Checks the type too, as a daily with the same number, such as 2, would otherwise count as a
    // match.
    const auto has = [&shown](int32_t no) {
        return std::any_of(shown.begin(), shown.end(),
                           [no](const auto& r) { return r.achievementType == "achievement" && r.no == no; });
    };
    EXPECT_TRUE(has(2)) << "the next capture achievement stands in";
    EXPECT_TRUE(has(12));
    EXPECT_TRUE(has(21));
    EXPECT_TRUE(platform::Log::contains("the row is left out"));
    open();
    auto zero = row("achievement", 21);
    ASSERT_NE(zero, nullptr);
    EXPECT_NEAR(part(*zero, "gauge")->width(), AchievementListContent::GAUGE_WIDTH, 1e-6);
    EXPECT_TRUE(zero->isReceivable());
}

}  // namespace
}  // namespace tovinka::testing
