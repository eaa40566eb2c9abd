/*
 * Checks the settings popup: choosing the music track, switching the sound, falling back from bad
 * saved values and opening the share popup. The two settings are stored at different moments: the
 * switch is saved at the tap, while the track changes in memory and in playback at the tap and
 * reaches the save when the popup closes.
 */
#include <gtest/gtest.h>

#include "support/PopupFixture.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/display/TextField.h"
#include "scenes/Common/SettingsPop.h"
#include "scenes/Common/SharePop.h"
#include "system/MySqlLite.h"

namespace tovinka::testing {
namespace {

using scenes::Common::SettingsPop;

class SettingsPopTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        disposeLoop = [this] {
            // Guarded because a test may never open the popup, or may have disposed and reset it
            // already.
            if (pop) pop->dispose();
        };
    }
    void open() {
        // The popup is kept between showings within a test, and initialize reads the settings anew
        // each time, so a second open() shows what the first one changed.
        if (!pop) pop = std::make_shared<SettingsPop>(*main->services());
        pop->initialize();
        provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
        popLoop = [this] { pop->playLoop(); };
        untilShown();
    }
    std::string shown() {
        auto* f = dynamic_cast<platform::TextField*>(pop->getChildByName("bgmText").get());
        return f ? f->text() : "<none>";
    }
    std::string playing() { return main->soundMaster->sm.getNowBGM(); }

    std::shared_ptr<SettingsPop> pop;
};

TEST_F(SettingsPopTest, TheArrowsWrapBothWaysAndPlayTheTrackAtOnce) {
    struct Case {
        const char* start;
        std::vector<int> taps;  // +1 right, -1 left
        const char* name;
        const char* track;
    };
    // The ring runs BGM_3, BGM_1, BGM_5, shown as BGM 1, 2 and 3, so the number shown is not the
    // one in the track's name. Four left taps from BGM 1 pass 3, 2 and 1 and end on 3. The empty
    // track of the first case is not compared.
    const std::vector<Case> cases = {
        {"BGM_3", {}, "BGM 1", ""},
        {"BGM_3", {1}, "BGM 2", "BGM_1"},
        {"BGM_3", {1, 1}, "BGM 3", "BGM_5"},
        {"BGM_3", {1, 1, 1}, "BGM 1", "BGM_3"},
        {"BGM_3", {-1}, "BGM 3", "BGM_5"},
        {"BGM_3", {-1, -1, -1, -1}, "BGM 3", "BGM_5"},
        {"BGM_1", {-1}, "BGM 1", "BGM_3"},
        {"BGM_5", {1, -1}, "BGM 3", "BGM_5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.taps.size()));
        pro().screens().selectBGM(c.start);
        // With the music stopped first, a track found playing afterwards was started by the taps.
        main->soundMaster->stopBGM();
        open();
        for (int t : c.taps) tapOn(t > 0 ? pop->bgmRightTapArea : pop->bgmLeftTapArea);
        EXPECT_EQ(shown(), c.name);
        if (!c.taps.empty()) {
            EXPECT_EQ(pro().screens().selectedBGM(), c.track);
            EXPECT_EQ(playing(), c.track);
        }
        pop->close();
        step(20);
    }
}

TEST_F(SettingsPopTest, TheVisibleArrowsTakeNoTapsTheirAreasDo) {
    open();
    EXPECT_FALSE(pop->bgmLeftButton->mouseEnabled());
    EXPECT_FALSE(pop->bgmRightButton->mouseEnabled());
    EXPECT_TRUE(pop->bgmLeftTapArea->visible());
    // The area is fully transparent yet still visible, and takes the taps in place of the arrow.
    EXPECT_EQ(pop->bgmLeftTapArea->alpha(), 0);
    EXPECT_TRUE(pop->bgmRightTapArea->mouseEnabled());
}

TEST_F(SettingsPopTest, TheSwitchWritesSoundNgAtOnceAndTheTrackWaitsForTheClose) {
    pro().screens().selectBGM("BGM_3");
    // Puts a known track in the save, so the check after the arrow tap can tell that nothing has
    // been written yet.
    pro().saveData();
    open();
    EXPECT_EQ(pop->bgmSwitchButton->currentLabel(), "on");
    tapOn(pop->bgmSwitchButton);
    EXPECT_EQ(pop->bgmSwitchButton->currentLabel(), "off");
    EXPECT_EQ(saved("soundNg"), "1") << "stored and flushed at the tap";
    EXPECT_TRUE(main->soundMaster->isSoundNg());
    tapOn(pop->bgmRightTapArea);
    EXPECT_EQ(saved("selectedBGM"), "BGM_3") << "the track is saved at the close";
    tapOn(pop->closeButton);
    EXPECT_EQ(saved("selectedBGM"), "BGM_1");
    EXPECT_TRUE(pop->shouldClose());
    step(20);
    open();
    EXPECT_TRUE(pop->isMuted);
    EXPECT_EQ(pop->bgmSwitchButton->currentLabel(), "off");
    tapOn(pop->bgmSwitchButton);
    EXPECT_EQ(saved("soundNg"), "0");
}

TEST_F(SettingsPopTest, ARunQuittingWithTheSettingsOpenKeepsTheSoundSetting) {
    open();
    tapOn(pop->bgmSwitchButton);
    pop->dispose();
    // Reset after the dispose so that disposeLoop finds no popup and does not dispose it a second
    // time.
    pop.reset();
    shutDown();
    EXPECT_EQ(saved("soundNg"), "1");
}

TEST_F(SettingsPopTest, ASavedTrackOrSoundSettingOutOfRangeShowsTheDefault) {
    pro().screens().selectBGM("BGM_MIX");
    // Written straight into the save data, past the sound master, to plant a value that is neither
    // 0 nor 1.
    main->so->data[lib::SoundMaster::SOUND_NG_KEY] = system::SaveValue(int32_t{7});
    platform::Log::clearHistory();
    open();
    EXPECT_EQ(shown(), "BGM 1");
    EXPECT_EQ(pop->bgmIndex, 0);
    EXPECT_FALSE(pop->isMuted);
    EXPECT_EQ(pop->bgmSwitchButton->currentLabel(), "on");
    EXPECT_TRUE(platform::Log::contains("is none of the farm's"));
    EXPECT_TRUE(platform::Log::contains("soundNg reads 7"));
}

TEST_F(SettingsPopTest, ShareShowsTheAppSharePopOverTheSettings) {
    open();
    tapOn(pop->shareButton);
    ASSERT_NE(pop->sharePop(), nullptr);
    EXPECT_EQ(pop->presenter().currentPopup(), pop->sharePop());
    EXPECT_NE(pop->sharePop()->shareMessage.find("coziest farm"), std::string::npos);
    // The share popup is in the settings' own presenter, not in the fixture's provider, so the
    // wait is on that one.
    untilShown(pop->presenter());
    EXPECT_FALSE(pop->shouldClose()) << "the settings stay open";
}

}  // namespace
}  // namespace tovinka::testing
