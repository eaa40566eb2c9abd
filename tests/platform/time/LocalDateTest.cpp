/*
 * Checks that local dates turn into milliseconds and back, under several time zones set through
 * TZ. Formatting and parsing both go by the process's current zone, so the zone has to be in force
 * before a test makes its first date. Expected texts are the same in each zone, because dates are
 * built from local fields.
 */
#include "platform/time/LocalDate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

// Runs each case in a fixed time zone, one with summer time and one without.
class LocalDateTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Changing the variable is not enough by itself; tzset() makes the C library read it
        // again.
        setenv("TZ", GetParam(), 1);
        tzset();
    }
    void TearDown() override {
        unsetenv("TZ");
        tzset();
    }
};

TEST_P(LocalDateTest, SentinelAndTimesRoundTripToTheSecond) {
    LocalDate::Fields sentinel;  // 2000-01-01 00:00:00.000
    int64_t ms = LocalDate::fromFields(sentinel);
    EXPECT_EQ(LocalDate::format(ms), "2000-01-01 00:00:00");
    EXPECT_EQ(LocalDate::parse("2000-01-01 00:00:00"), ms);

    int64_t noon = LocalDate::fromFields({2024, 7, 15, 12, 34, 56, 789});
    EXPECT_EQ(LocalDate::format(noon), "2024-07-15 12:34:56");
    // The text holds whole seconds, so of 56.789 seconds only 56 come back and the result is 789
    // ms lower.
    EXPECT_EQ(LocalDate::parse(LocalDate::format(noon)), noon - 789) << "milliseconds are dropped";
    auto f = LocalDate::fields(noon);
    EXPECT_EQ(f.hour, 12);
    EXPECT_EQ(f.millisecond, 789);
    EXPECT_EQ(f.weekday, 1);  // a Monday
    EXPECT_EQ(LocalDate::formatPattern(noon, "yyyy/MM/dd"), "2024/07/15");
    // A single letter gives the number without a leading zero, 7 where MM gives 07, and other
    // characters pass through.
    EXPECT_EQ(LocalDate::formatPattern(noon, "yyyy年M月d日 H時"), "2024年7月15日 12時");
}

TEST_P(LocalDateTest, ParseRefusesAnythingElseWithALogLine) {
    // The form must fit exactly, with no blanks around it, and the date must exist: 30 February is
    // refused, not moved into March.
    for (const char* text :
         {"", "2000-01-01", "2000-01-01 00:00:00 ", " 2000-01-01 00:00:00", "2000/01/01 00:00:00",
          "2000-13-01 00:00:00", "2023-02-30 10:00:00", "2000-01-01 24:00:00", "2000-01-01 00:60:00",
          "+200-01-01 00:00:00", "abcd-ef-gh ij:kl:mn"}) {
        // The history is emptied for each text, so an earlier line cannot satisfy the check.
        Log::clearHistory();
        EXPECT_FALSE(LocalDate::parse(text)) << text;
        EXPECT_TRUE(Log::contains("is not a local date and time")) << text;
    }
}

TEST_P(LocalDateTest, NowFollowsTheVirtualWallClock) {
    Clock::instance().reset(Clock::Mode::Virtual);
    Clock::instance().setWallMs(LocalDate::fromFields({2030, 1, 1, 23, 59, 59, 0}));
    // One second past 23:59:59 carries into the next day.
    Clock::instance().moveWall(1000);
    EXPECT_EQ(LocalDate::format(LocalDate::nowMs()), "2030-01-02 00:00:00");
}

// In this notation the sign is reversed: JST-9 is nine hours ahead of UTC, EST5 five behind.
INSTANTIATE_TEST_SUITE_P(Zones, LocalDateTest, ::testing::Values("JST-9", "EST5EDT,M3.2.0,M11.1.0", "UTC0"));

TEST(LocalDateSummerTimeTest, AnHourSkippedBySummerTimeDoesNotParse) {
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    // On that night clocks went from 02:00 straight to 03:00, so 02:30 never existed while 03:30
    // did.
    EXPECT_FALSE(LocalDate::parse("2024-03-10 02:30:00"));
    EXPECT_TRUE(LocalDate::parse("2024-03-10 03:30:00"));
    unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace tovinka::platform
