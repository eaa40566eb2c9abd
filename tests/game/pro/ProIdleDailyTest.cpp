/*
 * Checks what happens as time passes: the state of a new game, the bonus for time spent away, and
 * the daily roll-over. Time is driven by hand, either by advancing the wall clock or by setting it
 * to a chosen local date. An absence is measured from the lastChudanAt stamp, which houchiCheck
 * uses up and sets back to Pro::initDate(), so a test has to stamp first, then advance, then
 * check. The daily tests compare calendar days and not elapsed hours.
 */
#include <vector>

#include "support/ProFixture.h"

namespace tovinka::testing {
namespace {

using IdleTest = ProFixture;

TEST_F(IdleTest, ANewGameStartsWithTheStarterFlockAndFullCharges) {
    pro_->initialize();
    EXPECT_FALSE(pro_->progress().has(Moment::FirstTime));
    ASSERT_EQ(pro_->sheepLists().size(SheepLists::Place::LoadedField), 10u);
    const auto& first = pro_->sheepLists().records(SheepLists::Place::LoadedField).front();
    EXPECT_EQ(first, data::SheepData(1, true, "stay", "left", 7, 84, -1, -1, 1, 0, false));
    // The flock's first record stands at 7, 84 and its last at 8, 88.
    EXPECT_EQ(pro_->sheepLists().records(SheepLists::Place::LoadedField).back().posV, 8u);
    EXPECT_EQ(pro_->sheepLists().records(SheepLists::Place::LoadedField).back().posH, 88u);
    // The initial date stands for "not stamped", and with it the charges checked below read as
    // full.
    for (int64_t date :
         {pro_->idleBonus().lastChudanAt(), pro_->charges().lastFeverAt(), pro_->charges().lastGoldenSheepUsedAt(), pro_->charges().lastAmagoiUsedAt(),
          pro_->charges().lastRainbowStoneAutoUsedAt(), pro_->charges().lastAmiEmptiedAt(), pro_->charges().lastNormalGachaEmptyAt()}) {
        EXPECT_EQ(date, Pro::initDate());
    }
    EXPECT_NE(pro_->missions().dailyAt(), Pro::initDate()) << "the first roll-over happened";
    ASSERT_EQ(pro_->missions().todayDailyNos().size(), 3u);
    EXPECT_EQ(pro_->missions().todayDailyNos()[2], 1u);
    EXPECT_EQ(pro_->amiChargeRemainingSec(), 0);
    EXPECT_TRUE(pro_->isChargedFever());
    EXPECT_TRUE(pro_->isChargedGoldenSheep());
    EXPECT_TRUE(pro_->isChargedAmagoi());
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 5u);
    EXPECT_EQ(pro_->facilities().decorationBonus(), 1);
    EXPECT_TRUE(platform::Log::contains("============== INITIALIZE =============="));
    // Without a stamp there is no absence to pay for, so the check leaves the bonus at 0.
    pro_->houchiCheck();
    EXPECT_EQ(pro_->idleBonus().unReceivedHouchiBonusPrice(), 0);
}

TEST_F(IdleTest, TheIdleBonusFollowsTheTimeAway) {
    struct Case {
        const char* what;
        double awaySec;
        bool tutorialDone;
        bool tenNets;
        double bonusDays;  // of salesPerDay
        uint32_t drops;
        uint32_t nets;
    };
    // A game day lasts 300 s, so 600 s pay 2 days and 60 s pay 0.2, while 59 s is too short to pay
    // anything. Four hours would be 48 days but are cut to 36. The stones fit one per full 120 s:
    // 900 s give 7, and four hours stop at 50. An unfinished tutorial gives no bonus, stones or
    // nets.
    const std::vector<Case> cases = {
        {"59 s", 59, true, false, 0, 0, 2},        {"60 s", 60, true, false, 60.0 / 300, 0, 2},
        {"10 min", 600, true, false, 2, 5, 2},     {"15 min with 10 nets", 900, true, true, 3, 7, 10},
        {"4 h", 4 * 3600, true, false, 36, 50, 5}, {"tutorial not finished", 4 * 3600, false, false, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a newly built fixture, since clock, nets, stones and bonus would
        // otherwise carry over from the case before.
        TearDown();
        SetUp();
        startPlay();
        pro_->progress().setFinished(Tutorial::Op, c.tutorialDone);
        // The field starts with five stones. They are cleared so that the final count holds just
        // the ones dropped during the absence.
        pro_->fieldStones().replace({});
        pro_->updateAreaLevel(1, 4);
        pro_->updateAreaLevel(2, 1);
        pro_->updateAreaLevel(3, 1);
        pro_->updateAreaLevel(4, 1);
        pro_->updateAreaLevel(5, 1);
        pro_->updateFieldRainbowStoneCount();
        if (c.tenNets) {
            pro_->amiChargeNow();
        } else {
            // Three nets used leave 2 of 5, so the case shows whether the absence refilled them.
            // Only the four-hour absence does, and a stock of 10 is not cut back to 5.
            for (int i = 0; i < 3; ++i) pro_->amiUsed();
        }
        // Sales are read after the pastures are set and before the absence, because the bonus is
        // expected in multiples of this figure.
        const double sales = pro_->sales().salesPerDay();
        ASSERT_GT(sales, 0);
        pro_->idleBonus().setLastChudanAt(platform::LocalDate::nowMs());
        advanceWallSec(c.awaySec);
        pro_->houchiCheck();
        EXPECT_DOUBLE_EQ(pro_->idleBonus().unReceivedHouchiBonusPrice(), c.bonusDays * sales);
        EXPECT_EQ(pro_->fieldRainbowStoneCount(), c.drops);
        EXPECT_EQ(pro_->amiStock(), c.nets);
        EXPECT_EQ(pro_->idleBonus().lastChudanAt(), Pro::initDate());
        pro_->houchiCheck();
        EXPECT_DOUBLE_EQ(pro_->idleBonus().unReceivedHouchiBonusPrice(), c.bonusDays * sales) << "the stamp was used";
    }
}

// Each absence of 5000 s is worth about 16.7 days. Two of them give 33.3, and the third may add
// just the 2.7 days left below the cap of 36, so the cap applies to the sum and not to each check.
TEST_F(IdleTest, TheCapCoversWhatEarlierChecksPutAside) {
    startPlay();
    pro_->progress().finish(Tutorial::Op);
    const double sales = pro_->sales().salesPerDay();
    for (int i = 0; i < 3; ++i) {
        pro_->idleBonus().setLastChudanAt(platform::LocalDate::nowMs());
        advanceWallSec(5000);
        pro_->houchiCheck();
    }
    EXPECT_DOUBLE_EQ(pro_->idleBonus().unReceivedHouchiBonusPrice(), 36 * sales);
    // A stamp in the future makes the time away negative. Nothing is added or taken, and the stamp
    // is still used up.
    pro_->idleBonus().setLastChudanAt(platform::LocalDate::nowMs() + 60'000);  // clock set back
    pro_->houchiCheck();
    EXPECT_DOUBLE_EQ(pro_->idleBonus().unReceivedHouchiBonusPrice(), 36 * sales);
    EXPECT_EQ(pro_->idleBonus().lastChudanAt(), Pro::initDate());
}

using DailyTest = ProFixture;

TEST_F(DailyTest, TheDayRollsOverAtLocalMidnightOnly) {
    platform::LocalDate::Fields f;
    f.year = 2024;
    f.month = 5;
    f.day = 10;
    f.hour = 23;
    f.minute = 59;
    platform::Clock::instance().setWallMs(platform::LocalDate::fromFields(f));
    pro_->updateDaily();
    const int64_t firstDay = pro_->missions().dailyAt();
    // These two values act as markers: they survive as long as the day is the same, and a
    // roll-over clears them.
    pro_->records().setToday(Today::Fever, 4);
    pro_->missions().setTodayDailyReceivedNos({2});
    f.hour = 0;
    f.minute = 5;
    platform::Clock::instance().setWallMs(platform::LocalDate::fromFields(f));
    pro_->updateDaily();
    EXPECT_EQ(pro_->missions().dailyAt(), firstDay) << "earlier the same day: nothing changes";
    EXPECT_EQ(pro_->records().today(Today::Fever), 4u);
    // Only 24 hours and one minute after the first time set, but at the first minute of May 11,
    // the day has changed.
    f.day = 11;
    f.minute = 0;
    platform::Clock::instance().setWallMs(platform::LocalDate::fromFields(f));
    pro_->updateDaily();
    EXPECT_NE(pro_->missions().dailyAt(), firstDay);
    EXPECT_EQ(pro_->records().today(Today::Fever), 0u);
    EXPECT_TRUE(pro_->missions().todayDailyReceivedNos().empty());
    ASSERT_EQ(pro_->missions().todayDailyNos().size(), 3u);
    // Each of the first two slots is drawn from its own pair of missions and the third is always
    // mission 1, so the test accepts either member of a pair.
    EXPECT_TRUE(pro_->missions().todayDailyNos()[0] == 2 || pro_->missions().todayDailyNos()[0] == 5);
    EXPECT_TRUE(pro_->missions().todayDailyNos()[1] == 3 || pro_->missions().todayDailyNos()[1] == 4);
    EXPECT_EQ(pro_->missions().todayDailyNos()[2], 1u);

    pro_->records().setToday(Today::Fever, 1);
    f.year = 2025;
    platform::Clock::instance().setWallMs(platform::LocalDate::fromFields(f));
    pro_->updateDaily();
    EXPECT_EQ(pro_->records().today(Today::Fever), 0u) << "the same day of another year is a new day";
}

TEST_F(DailyTest, AGodSheepSaveIsReleasedAtStartWithoutThePopFlag) {
    // The rows are put straight into the capture records, from kind 129 down to 1, as a save would
    // hold them. The release flag is then raised by initialize, without the pop-up flag that a
    // fresh capture of the last kind would raise.
    for (uint32_t no = 1; no <= 129; ++no) pro_->captures().putCapturedCount({130 - no, 1});
    pro_->initialize();
    EXPECT_TRUE(pro_->progress().has(Moment::GodSheepReleased));
    EXPECT_FALSE(pro_->progress().has(Moment::GodSheepPopPending));
}

}  // namespace
}  // namespace tovinka::testing
