/*
 * Runs _install against a store and reads the rows back by the save's path, so the checks cover
 * what was written and not just the data in memory. Each test fixes the wall clock first, because
 * the stamped labels are local dates taken from it.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "game/system/SaveValuePrinter.h"
#include "platform/core/Clock.h"
#include "support/StoreFixture.h"
#include "system/MyDB.h"

namespace tovinka::system::testing {
namespace {

class MyDBTest : public StoreFixture {
protected:
    void TearDown() override {
        // The clock is shared by the whole process, so a date left set here would reach later
        // tests.
        platform::Clock::instance().reset(platform::Clock::Mode::Real);
        StoreFixture::TearDown();
    }

    static void setLocalDate(int year, int month, int day) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = 12;
        // With -1 mktime works out daylight saving itself; noon keeps an hour's shift from
        // changing the date.
        local.tm_isdst = -1;
        platform::Clock::instance().setWallMs(static_cast<int64_t>(std::mktime(&local)) * 1000);
    }
};

TEST_F(MyDBTest, TheFirstStartStampsInstallAndLaterStartsOnlyTheActiveDate) {
    setLocalDate(2024, 3, 7);
    MyDB myDB;
    myDB._install(open());
    EXPECT_EQ(myDB.so(), MySqlLite::getInstance());
    EXPECT_EQ(row(savePath(), "install")->first, "1");
    EXPECT_EQ(row(savePath(), "install_date_label")->first, "2024-03-07");
    EXPECT_EQ(row(savePath(), "active_label")->first, "2024-03-07");

    setLocalDate(2025, 11, 23);
    MySqlLite& again = restart();
    EXPECT_EQ(again.data["install"], SaveValue("1"));
    myDB._install(again);
    EXPECT_EQ(row(savePath(), "install_date_label")->first, "2024-03-07");
    EXPECT_EQ(row(savePath(), "active_label")->first, "2025-11-23");
}

TEST_F(MyDBTest, AnInstallKeyReadingZeroIsStampedAgain) {
    setLocalDate(2024, 1, 2);
    MySqlLite& store = open();
    // A key that is present but reads 0 counts as not installed.
    store.data["install"] = "0";
    MyDB()._install(store);
    EXPECT_EQ(row(savePath(), "install")->first, "1");
    EXPECT_EQ(row(savePath(), "install_date_label")->first, "2024-01-02");
}

}  // namespace
}  // namespace tovinka::system::testing
