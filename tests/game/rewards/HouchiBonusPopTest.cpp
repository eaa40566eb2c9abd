/*
 * Drives the idle bonus popup by taps and video answers and checks what is paid, shown and saved.
 * A test sets the money and the waiting amount, open() builds and shows the popup from them, and a
 * tap or a direct videoResult() call then settles the bonus. OK pays the waiting amount once, a
 * finished video pays it twice, and either way the amount drops to zero so it cannot be paid
 * again. The amounts have to be set before the popup is built, unless update() is called
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/Master/Master.h"
#include "game/rewards/RewardFixture.h"
#include "platform/display/TextField.h"
#include "scenes/HouchiBonus/HouchiBonusPop.h"
#include "scenes/HouchiBonus/NextUnlockTarget.h"

namespace tovinka::testing {
namespace {

using scenes::HouchiBonus::HouchiBonusPop;
using scenes::HouchiBonus::NextUnlockTarget;

// Starts from 1000 held and 2000 waiting, so a single payment ends at 3000 and a double one at
// 5000.
class HouchiBonusPopTest : public RewardFixture {
protected:
    void SetUp() override {
        RewardFixture::SetUp();
        setMoney(1000);
        pro().idleBonus().setUnReceivedHouchiBonusPrice(2000);
        platform::Device::instance().configure("android:13");
        // Must follow configure(), so that OSInfo works with the device just set. The video path
        // needs a phone here, because on Windows the double is paid without a video.
        system::OSInfo::refresh();
    }
    void TearDown() override {
        // A test that has disposed its popup itself resets the pointer, so it is not disposed a
        // second time here.
        if (pop) pop->dispose();
        RewardFixture::TearDown();
    }
    void setMoney(double money) {
        // Takes away what is held before adding, so the balance does not depend on the previous
        // case: 5000 - 5000 + 1000 = 1000.
        pro().subMoney(pro().money());
        pro().addMoney(money);
    }
    // Builds, initialises and shows a new popup, and plays until it has appeared.
    void open() {
        if (pop) pop->dispose();
        pop = std::make_shared<HouchiBonusPop>(*main->services());
        pop->initialize();
        provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN);
        // The lambda reads the member when it runs, so after another open() it plays the new
        // popup. Resetting pop while frames are still being played would make it call through a
        // null pointer.
        extraLoop = [this] { pop->playLoop(); };
        untilShown();
    }
    std::shared_ptr<platform::MovieClip> part(const char* name) { return child<platform::MovieClip>(*pop, name); }
    std::string contentsText(const char* name) {
        auto* field = dynamic_cast<platform::TextField*>(part("contents")->getChildByName(name).get());
        return field ? field->text() : "<none>";
    }
    double storedDouble(const std::string& key) { return main->so->data[key].toNumber(); }

    std::shared_ptr<HouchiBonusPop> pop;
};

TEST_F(HouchiBonusPopTest, OkPaysTheAmountExactlyAsHeldAndSaves) {
    // The texts round to 2.00B and 4.00B, but the payment must keep the fraction: 1000 + 2000.456
    // = 3000.456.
    pro().idleBonus().setUnReceivedHouchiBonusPrice(2000.456);
    open();
    EXPECT_EQ(contentsText("priceText"), "2.00B");
    EXPECT_EQ(contentsText("upPriceText"), "4.00B");
    EXPECT_EQ(part("contents")->currentLabel(), "init");
    EXPECT_EQ(pop->bgLayer(), nullptr) << "its own background moves with it";
    tapOn(part("okButton"));
    EXPECT_DOUBLE_EQ(pro().money(), 3000.456);
    EXPECT_EQ(pro().idleBonus().unReceivedHouchiBonusPrice(), 0);
    EXPECT_DOUBLE_EQ(storedDouble("money"), 3000.456);
    EXPECT_EQ(storedDouble("unReceivedHouchiBonusPrice"), 0);
    EXPECT_TRUE(pop->shouldClose());
}

TEST_F(HouchiBonusPopTest, EveryVideoResult) {
    struct Case {
        const char* name;
        std::vector<const char*> queued;
        const char* unknownText;  // handed to the handler instead of a queued outcome
        bool paid;
        const char* errorTitle;
    };
    // A stopped video is the player's own choice and brings no error popup. An empty queue means
    // no video is ready, and a result text the popup does not know is treated as a failure.
    const std::vector<Case> cases = {
        {"finished", {"finished"}, nullptr, true, ""},
        {"stopped", {"stopped"}, nullptr, false, ""},
        {"failed", {"failed"}, nullptr, false, "failed"},
        {"no video", {}, nullptr, false, "no_ad"},
        {"unknown text", {}, "timeout", false, "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what a paid case changes, the balance, the waiting amount, the counter and the
        // first-interstitial flag, so the cases do not depend on their order.
        setMoney(1000);
        pro().idleBonus().setUnReceivedHouchiBonusPrice(2000);
        pro().records().setTotal(Total::HouchiReward, 0);
        pro().adState().setFinishedFirstTimeInterstitial(false);
        platform::Log::clearHistory();
        open();
        if (c.unknownText) {
            pop->videoResult(c.unknownText);
            step();
        } else {
            queueAds(c.queued);
            tapOn(part("rewardButton"));
        }
        EXPECT_EQ(pop->isAlreadyRewarded(), c.paid);
        // The double is 2 × 2000 on top of 1000.
        EXPECT_DOUBLE_EQ(pro().money(), c.paid ? 5000 : 1000);
        EXPECT_EQ(pro().idleBonus().unReceivedHouchiBonusPrice(), c.paid ? 0 : 2000);
        EXPECT_EQ(pro().records().total(Total::HouchiReward), c.paid ? 1u : 0u);
        EXPECT_EQ(pro().adState().isFinishedFirstTimeInterstitial(), c.paid);
        EXPECT_EQ(logCount("Event: RV-HouchiBonus"), c.paid ? 1 : 0);
        EXPECT_FALSE(pop->shouldClose()) << "the popup stays open";
        EXPECT_TRUE(part("okButton")->mouseEnabled()) << "the buttons are live again";
        if (c.paid) {
            EXPECT_EQ(part("contents")->currentLabel(), "rewarded");
            EXPECT_FALSE(part("rewardButton")->visible());
            EXPECT_EQ(contentsText("priceText"), "4.00B");
            EXPECT_EQ(storedDouble("money"), 5000);
            EXPECT_EQ(main->so->data["totalHouchiRewardCount"].toInt(), 1);
        }
        // An empty title starts with its terminating zero, so the block is entered by the three
        // cases that expect an error popup.
        if (*c.errorTitle) {
            step(20);
            ASSERT_NE(pop->errorPop(), nullptr);
            EXPECT_EQ(pop->presenter().currentPopup(), pop->errorPop());
            EXPECT_EQ(pop->errorPop()->titleLabel(), c.errorTitle);
            EXPECT_EQ(pop->errorPop()->parent()->parent()->parent()->parent(), pop.get())
                << "shown over the idle popup by its own presenter";
            pop->errorPop()->close();
            step(20);
            EXPECT_FALSE(pop->presenter().isShowingPopup());
        }
        // OK pays the single amount unless the video paid already.
        tapOn(part("okButton"));
        // After a paid video nothing is waiting, so OK adds nothing to the 5000; otherwise it pays
        // the single 2000.
        EXPECT_DOUBLE_EQ(pro().money(), c.paid ? 5000 : 3000);
        step(30);
    }
}

TEST_F(HouchiBonusPopTest, TheButtonsAreDeadWhileTheVideoPlaysAndALateAnswerIsSkipped) {
    queueAds({"finished"});
    open();
    tapBeforeAnswer(part("rewardButton"));
    EXPECT_FALSE(part("okButton")->mouseEnabled());
    EXPECT_FALSE(part("rewardButton")->mouseEnabled());
    // Disposed between the tap and the answer; the next frame delivers "finished" to a popup that
    // has ended, and the money must stay at 1000.
    pop->dispose();
    frame();
    EXPECT_DOUBLE_EQ(pro().money(), 1000);
    EXPECT_TRUE(platform::Log::contains("for an ended play; skipped"));
    pop.reset();
}

TEST_F(HouchiBonusPopTest, OnWindowsTheDoubleIsPaidWithoutAVideo) {
    platform::Device::instance().configure("windows");
    system::OSInfo::refresh();
    queueAds({"failed"});
    open();
    tapOn(part("rewardButton"));
    EXPECT_TRUE(pop->isAlreadyRewarded());
    EXPECT_DOUBLE_EQ(pro().money(), 5000);
    // The queued failure is still there, so no video was asked for; had one been played, its
    // failure would have paid nothing.
    EXPECT_EQ(platform::AdSimulation::instance().queued(), 1u);
    EXPECT_EQ(logCount("Event: RV-HouchiBonus"), 0);
}

TEST_F(HouchiBonusPopTest, UpdateWhileShowingRefreshesAndOkPaysTheNewTotal) {
    open();
    pro().idleBonus().setUnReceivedHouchiBonusPrice(3500);
    pop->update();
    EXPECT_EQ(contentsText("priceText"), "3.50B");
    EXPECT_EQ(contentsText("upPriceText"), "7.00B");
    tapOn(part("okButton"));
    EXPECT_DOUBLE_EQ(pro().money(), 4500);
}

TEST_F(HouchiBonusPopTest, ABadWaitingAmountPaysNothing) {
    for (double bad : {-50.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        setMoney(1000);
        // The player state refuses the bad amount, so nothing is waiting.
        pro().idleBonus().setUnReceivedHouchiBonusPrice(0);
        pro().idleBonus().setUnReceivedHouchiBonusPrice(bad);
        open();
        EXPECT_EQ(contentsText("priceText"), "0.00A");
        pop->videoResult("finished");
        EXPECT_DOUBLE_EQ(pro().money(), 1000);
        tapOn(part("okButton"));
        EXPECT_DOUBLE_EQ(pro().money(), 1000);
        EXPECT_EQ(pro().idleBonus().unReceivedHouchiBonusPrice(), 0);
        EXPECT_TRUE(platform::Log::contains("is not a valid amount"));
        step(30);
    }
}

TEST_F(HouchiBonusPopTest, TheRecommendationShowsFifteenFramesAfterAppearingWithinItsBounds) {
    auto target = NextUnlockTarget::find(pro(), *main->master->price);
    ASSERT_TRUE(target);
    const double price = target->price;
    // Keeps the lowest balance below, price - 601, at 100 or more.
    ASSERT_GE(price, 701);
    pro().idleBonus().setUnReceivedHouchiBonusPrice(300);
    // money + amount < price <= money + 2 amount
    const std::vector<std::pair<double, bool>> cases = {
        {price - 500, true}, {price - 600, true}, {price - 601, false}, {price - 300, false}};
    for (const auto& [money, shown] : cases) {
        SCOPED_TRACE(money);
        setMoney(money);
        // Does not use open(), because the appear callback has to be in place before the popup is
        // shown. The money is set first, since initialize() already decides on the recommendation.
        pop = std::make_shared<HouchiBonusPop>(*main->services());
        pop->initialize();
        EXPECT_TRUE(pop->showNextUnlockTarget);
        EXPECT_EQ(pop->showRewardRecommend, shown);
        bool appeared = false;
        provider->didAppearCallback = [&](lib::PopUp::IFPopUp&) { appeared = true; };
        provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN);
        extraLoop = [this] { pop->playLoop(); };
        // The first step that sees the popup as appeared raises this to 0, so 15 means fifteen
        // steps after that one. Cases without the icon run through all 80 steps.
        int after = -1;
        for (int i = 0; i < 80; ++i) {
            step();
            if (appeared) ++after;
            if (part("rewardRecommendIcon")->visible()) break;
        }
        EXPECT_EQ(part("rewardRecommendIcon")->visible(), shown);
        if (shown) {
            EXPECT_EQ(after, 15);
        }
        auto board = part("nextUnlockBoard");
        auto icon = board->getChildAs<platform::MovieClip>("mc")->getChildAs<platform::MovieClip>("targetIcon");
        EXPECT_EQ(icon->currentLabel(), target->iconFrame());
        // The callback refers to a local variable of this pass and must not outlive it.
        provider->didAppearCallback = nullptr;
        pop->close();
        step(30);
        pop->dispose();
    }
    pop.reset();
}

}  // namespace
}  // namespace tovinka::testing
