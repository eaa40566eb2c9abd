/*
 * Checks what the reward result popup shows after each of its preparers, how long its close button
 * stays dead, and that one error popup can be shown again with another title. The tests use the
 * fixture's provider but not its owner's offer, so they create, show and dispose their popups
 * themselves. The owner's disappearance handler ignores these popups, as it reacts to its own
 * offer alone.
 */
#include <gtest/gtest.h>

#include "game/scenes/Common/RewardFixture.h"
#include "platform/display/TextField.h"

namespace tovinka::testing {
namespace {

class RewardResultPopTest : public RewardFixture {
protected:
    // Shows the popup and counts the frames from its appearance until its close button is live.
    int framesUntilLive(const std::shared_ptr<lib::PopUp::BasePopUp>& pop) {
        auto close = child<platform::MovieClip>(*pop, "closeButton");
        provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
        bool appeared = false;
        // Set before the first step, so the appearance cannot be missed. It captures a local by
        // reference and is therefore cleared before the return.
        provider->didAppearCallback = [&](lib::PopUp::IFPopUp&) { appeared = true; };
        // The owner's loop plays the popups it made itself, so this one needs its playLoop run
        // through extraLoop, which step() calls before the provider's loop.
        extraLoop = [&] { pop->playLoop(); };
        int dead = 0;
        for (int i = 0; i < 100; ++i) {
            step();
            // Frames of the transition are not counted. The step that reports the appearance is,
            // so a button already live at its end gives 0, and the cap of 100 steps ends the wait
            // for one that stays dead.
            if (!appeared) continue;
            if (close->mouseEnabled()) break;
            ++dead;
        }
        extraLoop = nullptr;
        provider->didAppearCallback = nullptr;
        return dead;
    }
    // Gives a marker instead of an empty string when a clip or the field is absent, so a missing
    // field cannot pass for an empty text.
    static std::string itemText(const RewardResultPop& pop) {
        auto content = pop.getChildAs<platform::MovieClip>("content");
        auto item = content ? content->getChildAs<platform::MovieClip>("item") : nullptr;
        auto* field = item ? dynamic_cast<platform::TextField*>(item->getChildByName("numText").get()) : nullptr;
        return field ? field->text() : "<none>";
    }
    static std::string iconLabel(const RewardResultPop& pop) {
        auto content = pop.getChildAs<platform::MovieClip>("content");
        auto item = content ? content->getChildAs<platform::MovieClip>("item") : nullptr;
        auto icon = item ? item->getChildAs<platform::MovieClip>("icon") : nullptr;
        return icon ? icon->currentLabel() : "";
    }
};

TEST_F(RewardResultPopTest, EachPreparerShowsItsFrameAndReportsItsMode) {
    struct Case {
        std::function<void(RewardResultPop&)> prepare;
        const char* frame;
        const char* mode;
        const char* icon;
        const char* number;
    };
    // Frame and mode differ for the two exchange preparers: exchange_toami reports toami and
    // exchange_money reports money. An empty icon or number means that the check is skipped. Money
    // is shortened with a letter per thousand, so 500 reads 500.00A and 1500 reads 1.50B.
    const std::vector<Case> cases = {
        {[](RewardResultPop& p) { p.setForToami(3); }, "toami", "toami", "toami", "3"},
        {[](RewardResultPop& p) { p.setForGachaTiekct(3); }, "gacha_ticket", "gacha_ticket", "gacha_ticket", "3"},
        {[](RewardResultPop& p) { p.setForRainbowStone(40); }, "rainbow_stone", "rainbow_stone", "rainbow_stone", "40"},
        {[](RewardResultPop& p) { p.setForMoney(1500); }, "money", "money", "", "1.50B"},
        {[](RewardResultPop& p) { p.setForRainbowStoneAuto(14); }, "rainbow_stone_auto", "rainbow_stone_auto", "", ""},
        {[](RewardResultPop& p) { p.setForMix(); }, "mix", "mix", "", ""},
        {[](RewardResultPop& p) { p.setForExchangeToami(3); }, "exchange_toami", "toami", "toami", "3"},
        {[](RewardResultPop& p) { p.setForExchangeMoney(500); }, "exchange_money", "money", "", "500.00A"},
    };
    // One popup goes through all the cases, so each preparer must replace what the one before it
    // left.
    auto pop = std::make_shared<RewardResultPop>(*main->services());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        c.prepare(*pop);
        EXPECT_EQ(pop->currentLabel(), c.frame);
        EXPECT_EQ(pop->mode, c.mode);
        if (*c.icon) {
            EXPECT_EQ(iconLabel(*pop), c.icon);
        }
        if (*c.number) {
            EXPECT_EQ(itemText(*pop), c.number);
            auto content = pop->getChildAs<platform::MovieClip>("content");
            // Measured in the content clip's coordinates, where the item's place is the origin:
            // bounds from -20 with a width of 40 have their middle at 0.
            const auto bounds = content->getChildByName("item")->getBounds(content.get());
            EXPECT_NEAR(bounds.x + bounds.width / 2, 0, 0.5) << "the item is centred on its place";
        }
    }
    // The loop ended on the exchange_money frame, so this frame has to be prepared again before
    // its two number fields are read.
    pop->setForRainbowStoneAuto(14);
    auto content = pop->getChildAs<platform::MovieClip>("content");
    auto bonus = content->getChildAs<platform::MovieClip>("bonusMc");
    auto count = content->getChildAs<platform::MovieClip>("countMc");
    EXPECT_EQ(dynamic_cast<platform::TextField*>(count->getChildByName("numText").get())->text(), "14");
    EXPECT_EQ(dynamic_cast<platform::TextField*>(bonus->getChildByName("numText").get())->text(), "2");
    pop->dispose();
}

TEST_F(RewardResultPopTest, ABadgeKeepsTheButtonsDeadFifteenFramesAndPlaysGet) {
    auto badged = std::make_shared<RewardResultPop>(*main->services());
    badged->setForToami(3);
    ASSERT_NE(badged->badge(), nullptr);
    EXPECT_EQ(framesUntilLive(badged), 15);
    EXPECT_NE(badged->badge()->currentLabel(), "init");
    badged->close();
    // Lets the first popup finish disappearing before the next is shown on the same provider.
    step(30);

    auto plain = std::make_shared<RewardResultPop>(*main->services());
    plain->setForExchangeMoney(500);
    ASSERT_EQ(plain->badge(), nullptr);
    // Without a badge there is nothing to wait for, so the button is live in the very step that
    // reports the appearance.
    EXPECT_EQ(framesUntilLive(plain), 0);
    plain->close();
    step(30);
    badged->dispose();
    plain->dispose();
}

TEST_F(RewardResultPopTest, AKeptErrorPopupShowsTheTitleOfEachShowingInAnyOrder) {
    auto error = std::make_shared<RewardErrorPop>(*main->services());
    std::vector<platform::Point> backgroundPlaces;
    // The order covers a change of title in both directions and one repeat.
    for (bool noAd : {true, false, false, true}) {
        if (noAd) {
            error->setForNoAd();
        } else {
            error->setForFailed();
        }
        provider->show(error, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
        // Places are compared at rest, since the popup moves while it appears. The first showing
        // sets the place that the other three must match.
        untilShown();
        EXPECT_EQ(error->titleLabel(), noAd ? "no_ad" : "failed");
        backgroundPlaces.push_back(where(*error->bgLayer()));
        EXPECT_DOUBLE_EQ(backgroundPlaces.back().x, backgroundPlaces.front().x) << "the background stays put";
        EXPECT_DOUBLE_EQ(backgroundPlaces.back().y, backgroundPlaces.front().y);
        tapOn(child<platform::MovieClip>(*error, "closeButton"));
        step(30);
        EXPECT_FALSE(provider->isShowingPopup());
    }
    error->dispose();
}

}  // namespace
}  // namespace tovinka::testing
