/*
 * Checks that SettingsPop and RewardPop act on the services passed to their constructors, by
 * tapping their buttons and reading the result back from the same bundle. The fixture owns a layer
 * on the stage and a provider that shows popups in it. A test calls show(), which plays until the
 * transition rests, and then tapOn(), which runs the loops once more so that the effect can be
 * checked at once.
 */
#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "Pro.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/display/MovieClip.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/SettingsPop.h"
#include "support/SceneFixture.h"

namespace tovinka::testing {
namespace {

using lib::PopUp::PopUpType;

// The shared popups built from a bundle of services with no root: what they do must land in what they
// were handed.
class CommonPopupsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // With no Main instance, a popup that reached for the root would find none, so what it
        // changes must come through the bundle.
        ASSERT_EQ(Main::getInstance(), nullptr);
        layer = std::make_shared<platform::MovieClip>();
        stage->addChild(layer);
        // The provider gets a bare pointer, so the layer must outlive it; TearDown drops the
        // provider first.
        provider = std::make_unique<lib::PopUp::PopUpProvider>(layer.get());
    }
    void TearDown() override {
        if (shown) shown->dispose();
        provider->dispose();
        provider.reset();
        SceneFixture::TearDown();
    }
    // Shows the popup and plays until its transition rests.
    void show(const std::shared_ptr<lib::PopUp::BasePopUp>& pop) {
        shown = pop;
        provider->show(pop, PopUpType::FADE_AND_UP_DOWN_QUICK);
        for (int i = 0; i < 40; ++i) {
            // The label is looked at before each step, so the popup is not played past its resting
            // point. Forty steps without "stop" fail the test.
            if (provider->currentAnimation() && provider->currentAnimation()->currentLabel() == "stop")
                return;
            step();
        }
        FAIL() << "the popup did not come to rest";
    }
    void step() {
        frame();
        if (shown) shown->playLoop();
        provider->playLoop();
    }
    void tapOn(const std::shared_ptr<platform::DisplayObject>& obj) {
        tap(obj);
        if (shown) shown->playLoop();
        provider->playLoop();
    }

    std::shared_ptr<platform::MovieClip> layer;
    std::unique_ptr<lib::PopUp::PopUpProvider> provider;
    std::shared_ptr<lib::PopUp::BasePopUp> shown;
};

TEST_F(CommonPopupsTest, TheSettingsChangeTheHandedPlayerStateAndSoundPlayer) {
    auto pop = std::make_shared<scenes::Common::SettingsPop>(services());
    pop->initialize();
    show(pop);
    const std::string before = bundle->pro->screens().selectedBGM();
    tapOn(pop->bgmRightTapArea);
    EXPECT_NE(bundle->pro->screens().selectedBGM(), before);
    // The index kept by the popup and the track stored in the player state must name the same
    // entry of the list.
    EXPECT_EQ(bundle->pro->screens().selectedBGM(),
              scenes::Common::SettingsPop::bgmList[static_cast<size_t>(pop->bgmIndex)]);
    const bool muted = bundle->sound->isSoundNg();
    tapOn(pop->bgmSwitchButton);
    EXPECT_NE(bundle->sound->isSoundNg(), muted);
    EXPECT_EQ(pop->isMuted, bundle->sound->isSoundNg());
}

TEST_F(CommonPopupsTest, TheRewardSkipSwitchOfTheHandedPlayerStateGrantsAtOnce) {
    // With this switch on, the tap alone must lead to VIDEO_FINISHED and a single call of the
    // callback.
    bundle->pro->developer().setDebugRewardSkip(true);
    auto pop = std::make_shared<scenes::Common::RewardPop>(services());
    int granted = 0;
    pop->videoFinishedCallback = [&granted] { ++granted; };
    pop->initializeForMix();
    show(pop);
    tapOn(pop->getChildAs<platform::MovieClip>("rewardButton"));
    EXPECT_EQ(pop->result, scenes::Common::RewardPop::VIDEO_FINISHED);
    EXPECT_EQ(granted, 1);
    // The popup may have asked to close or be gone already, depending on how far the loops in
    // tapOn() got; either will do.
    EXPECT_TRUE(pop->shouldClose() || !pop->isShowing());
}

}  // namespace
}  // namespace tovinka::testing
