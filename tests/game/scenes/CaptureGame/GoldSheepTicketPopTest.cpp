/*
 * Opens the GoldSheepTicketPop through the popup provider, taps its buttons with pointer events
 * and checks the texts, the answer flag, the sounds and the closing. The fixture's popLoop and
 * disposeLoop hooks are pointed at the popup, so the fixture can run and dispose it. One popup
 * object serves a whole test and is initialized again before it is shown anew.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/display/TextField.h"
#include "scenes/CaptureGame/GoldSheepTicketPop.h"
#include "support/PopupFixture.h"
#include "system/MySound.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::testing {
namespace {

using scenes::CaptureGame::GoldSheepTicketPop;

class GoldSheepTicketPopTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The base set-up has to come first, because the popup is built from the services of main.
        pop = std::make_shared<GoldSheepTicketPop>(*main->services());
        popLoop = [this] { pop->playLoop(); };
        disposeLoop = [this] { pop->dispose(); };
    }
    void openPop(uint32_t sheep, double coin) {
        pop->initialize(sheep, coin);
        provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
        untilShown();
    }
    bool sounding(const char* name) const {
        // A sound that is not found counts as not sounding.
        const auto* sound = main->soundMaster->sm.findSE(name);
        return sound && sound->isPlaying();
    }
    void untilGone() {
        // Stops as soon as the provider shows nothing, and after 60 steps at the latest, so a
        // popup that stays open fails the check below instead of hanging the test.
        for (int i = 0; i < 60 && provider->isShowingPopup(); ++i) step();
        ASSERT_FALSE(provider->isShowingPopup());
    }

    std::shared_ptr<GoldSheepTicketPop> pop;
};

TEST_F(GoldSheepTicketPopTest, ShowsTheSheepAndTheCoins) {
    openPop(12, 1500);
    ASSERT_NE(pop->sheepCountText, nullptr);
    ASSERT_NE(pop->coinText, nullptr);
    EXPECT_EQ(pop->sheepCountText->text(), "12");
    EXPECT_EQ(pop->coinText->text(), utilities::MoneyUtils::convertToOriginalUnitFormat(1500));
}

// OK answers yes with "BUTTON", cancel answers no with "CANCEL"; either closes the popup, a second tap
// in the same frame changes nothing, and a new question starts unanswered.
TEST_F(GoldSheepTicketPopTest, EachButtonAnswersOnceAndCloses) {
    const struct {
        bool ok;
        const char* sound;
    } cases[] = {{true, "BUTTON"}, {false, "CANCEL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound);
        openPop(3, 10);
        EXPECT_FALSE(pop->isUseGoldSheepTicket);
        const auto first = c.ok ? pop->okButton : pop->cancelButton;
        const auto other = c.ok ? pop->cancelButton : pop->okButton;
        // Both buttons are pressed and released before the single step, so the second tap falls in
        // the same frame as the first and must not overturn its answer.
        for (const auto& button : {first, other}) {
            const auto at = where(*button);
            stage->pointerDown(0, at.x, at.y);
            stage->pointerUp(0, at.x, at.y);
        }
        step();
        EXPECT_EQ(pop->isUseGoldSheepTicket, c.ok);
        EXPECT_TRUE(sounding(c.sound));
        untilGone();
        // The answer has to outlast the closing, so that it can still be read once the popup is
        // gone.
        EXPECT_EQ(pop->isUseGoldSheepTicket, c.ok);
        pop->initialize(3, 10);
        EXPECT_FALSE(pop->isUseGoldSheepTicket);
    }
}

}  // namespace
}  // namespace tovinka::testing
