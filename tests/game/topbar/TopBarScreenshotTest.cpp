/*
 * Takes the header, the missions popup and the settings popup through one long test, saving a PNG
 * at each stop and checking only that the picture was written and exceeds 1000 bytes. Each state
 * builds on the one before: money, stones, clock and mission counters stay set for the later
 * pictures, so the order of steps matters. The header is advanced by direct calls, while the
 * popups run through popLoop, which is replaced as each one is shown.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/PopupFixture.h"
#include "lib/PopUp/PopUpType.h"
#include "scenes/Achievement/AchievementPop.h"
#include "scenes/Achievement/AchievementListContent.h"
#include "scenes/Achievement/ReceivedPop.h"
#include "scenes/Achievement/ScrollContainer.h"
#include "scenes/Common/Header.h"
#include "scenes/Common/SettingsPop.h"

namespace tovinka::testing {
namespace {

// Pictures of the top bar and its popups for review, written under the build folder's screenshots/.
class TopBarScreenshotTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        folder = std::string(TOVINKA_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(folder);
    }
    void shoot(const std::string& name) {
        const std::string path = folder + "/topbar-" + name + ".png";
        EXPECT_TRUE(driver->screenshot(path)) << path;
        // This form of file_size throws when the file is missing, so a picture that was not
        // written ends the test here.
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
    std::string folder;
};

TEST_F(TopBarScreenshotTest, TheHeaderAtTwoTimesAndFullTheMissionsAndTheSettings) {
    // Below the popup layer, as in a scene.
    auto header = std::make_shared<scenes::Common::Header>();
    stage->addChildAt(header, stage->getChildIndex(layer.get()));
    pro().addMoney(123456);
    pro().addRainbowStone(42);
    pro().clock().setElapsedSec(60);
    header->everySecCallback();
    header->playLoop();
    header->updateAreaName(1);
    frame();
    shoot("header-morning");
    pro().clock().setElapsedSec(220);
    header->everySecCallback();
    // Capacity equal to the sheep now held makes the farm exactly full for the second picture.
    pro().facilities().setSheepCapacity(pro().totalSheepCount());
    header->playLoop();
    header->updateAreaName(0);
    pro().missions().setTodayDailyNos({2, 3, 1});
    pro().records().setToday(Today::CapturedSheep, 10);
    header->refreshAchievementButtonAttention();
    frame();
    shoot("header-evening-full");

    freshMissions();
    pro().records().setToday(Today::CapturedSheep, 12);
    pro().captures().setTotalCapturedSheepCount(30);
    pro().sales().setPeakSalesPerDay(1500);
    auto missions = std::make_shared<scenes::Achievement::AchievementPop>(*main->services());
    missions->initialize();
    provider->show(missions, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
    popLoop = [&] { missions->playLoop(); };
    untilShown();
    shoot("missions");
    tapOn(missions->list()->contents[0]->receiveButton);
    // The received popup sits on the missions popup's own presenter, so the wait is on that one.
    untilShown(missions->presenter());
    step(20);
    shoot("received");
    missions->receivedPop()->close();
    step(20);
    missions->close();
    step(20);

    auto settings = std::make_shared<scenes::Common::SettingsPop>();
    settings->initialize();
    provider->show(settings, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
    popLoop = [&] { settings->playLoop(); };
    untilShown();
    tapOn(settings->bgmSwitchButton);
    shoot("settings");
    // Captured by value, the shared pointers keep all three objects alive after the test body's
    // locals are gone.
    disposeLoop = [missions, settings, header] {
        missions->dispose();
        settings->dispose();
        header->dispose();
    };
}

}  // namespace
}  // namespace tovinka::testing
