#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "Pro.h"
#include "data/DebugPreset.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/display/MovieClip.h"
#include "scenes/Common/DebugPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/SettingsPop.h"
#include "support/SceneFixture.h"

namespace tovinka::testing {
namespace {

using lib::PopUp::PopUpType;
using Preset = data::DebugPreset::Kind;

// The shared popups built from a bundle of services with no root: what they do must land in what they
// were handed.
class CommonPopupsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_EQ(Main::getInstance(), nullptr);
        layer = std::make_shared<platform::MovieClip>();
        stage->addChild(layer);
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

std::string presetCall(Preset kind) {
    return "preset " + std::to_string(static_cast<int>(kind));
}

TEST_F(CommonPopupsTest, TheDeveloperPopupsReloadButtonsRunTheHandedReloadsAndItsSkipsAskTheHandedChanger) {
    std::vector<std::string> calls;
    const scenes::Common::DebugPop::Reloads reloads{
        [&calls] { calls.push_back("reset"); }, [&calls](Preset kind) { calls.push_back(presetCall(kind)); },
        [&calls](uint32_t level, uint32_t grade) {
            calls.push_back("landmarks " + std::to_string(level) + " " + std::to_string(grade));
        }};
    auto pop = std::make_shared<scenes::Common::DebugPop>(services(), reloads);
    shown = pop;
    const struct {
        const char* button;
        std::string call;
    } cases[] = {
        {"masterReloadButton", "reset"},
        {"dataResetButton", "reset"},
        {"ed1Button", presetCall(Preset::Ed1)},
        {"ed2Button", presetCall(Preset::Ed2)},
        {"dataRestoreButton1", presetCall(Preset::Restore1)},
        {"dataRestoreButton2", presetCall(Preset::Restore2)},
        {"decoAllDelButton", "landmarks 0 1"},
        {"decoAllG1Button", "landmarks 1 1"},
        {"decoAllG2Button", "landmarks 1 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        calls.clear();
        ASSERT_TRUE(pop->pressButton(c.button));
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
    }
    EXPECT_TRUE(bundle->scenesAsked.asked.empty()) << "a reload restarts the game itself";

    const uint32_t skips = bundle->pro->records().total(Total::Skip);
    ASSERT_TRUE(pop->pressButton("houchiMaxButton"));
    EXPECT_EQ(bundle->pro->records().total(Total::Skip), skips + 1);
    EXPECT_EQ(bundle->scenesAsked.asked, std::vector<system::SceneType>{"GameScene"});
    EXPECT_EQ(Main::getInstance(), nullptr);
}

TEST_F(CommonPopupsTest, TheSettingsChangeTheHandedPlayerStateAndSoundPlayer) {
    auto pop = std::make_shared<scenes::Common::SettingsPop>(services());
    pop->initialize();
    show(pop);
    const std::string before = bundle->pro->screens().selectedBGM();
    tapOn(pop->bgmRightTapArea);
    EXPECT_NE(bundle->pro->screens().selectedBGM(), before);
    EXPECT_EQ(bundle->pro->screens().selectedBGM(),
              scenes::Common::SettingsPop::bgmList[static_cast<size_t>(pop->bgmIndex)]);
    const bool muted = bundle->sound->isSoundNg();
    tapOn(pop->bgmSwitchButton);
    EXPECT_NE(bundle->sound->isSoundNg(), muted);
    EXPECT_EQ(pop->isMuted, bundle->sound->isSoundNg());
}

TEST_F(CommonPopupsTest, TheRewardSkipSwitchOfTheHandedPlayerStateGrantsAtOnce) {
    bundle->pro->developer().setDebugRewardSkip(true);
    auto pop = std::make_shared<scenes::Common::RewardPop>(services());
    int granted = 0;
    pop->videoFinishedCallback = [&granted] { ++granted; };
    pop->initializeForMix();
    show(pop);
    tapOn(pop->getChildAs<platform::MovieClip>("rewardButton"));
    EXPECT_EQ(pop->result, scenes::Common::RewardPop::VIDEO_FINISHED);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(pop->shouldClose() || !pop->isShowing());
}

}  // namespace
}  // namespace tovinka::testing
