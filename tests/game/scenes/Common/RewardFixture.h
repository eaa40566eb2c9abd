#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pro.h"
#include "support/PhoneFixture.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/sdk/AdSimulation.h"
#include "system/AdManager.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/RewardResultPop.h"

namespace tovinka::testing {

using scenes::Common::RewardErrorPop;
using scenes::Common::RewardPop;
using scenes::Common::RewardResultPop;

// An owner of the offer popup that keeps to the owner's contract: one kept offer, an optional
// granting callback, the result or error popup shown once the offer has disappeared.
class TestRewardOwner {
public:
    explicit TestRewardOwner(lib::PopUp::PopUpProvider& provider) : provider(provider) {
        provider.didDisappearCallback = [this](lib::PopUp::IFPopUp& popup) { didDisappear(popup); };
    }

    // Prepares the kept offer with the initialiser and shows it.
    void open(const std::function<void(RewardPop&)>& initialiser, bool grantInCallback) {
        if (!pop) pop = std::make_shared<RewardPop>(*Main::getInstance()->services());
        pop->videoFinishedCallback = nullptr;
        pop->videoStartCallback = [this] { ++starts; };
        if (grantInCallback) {
            pop->videoFinishedCallback = [this] {
                ++grants;
                Pro& pro = *Main::getInstance()->pro;
                callbackSaw = {pop->result, pro.adState().isFinishedFirstTimeInterstitial(), pop->shouldClose()};
            };
        }
        initialiser(*pop);
        provider.show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
    }
    void playLoop() {
        for (const std::shared_ptr<lib::PopUp::BasePopUp>& p :
             std::vector<std::shared_ptr<lib::PopUp::BasePopUp>>{pop, resultPop, errorPop}) {
            if (p) p->playLoop();
        }
    }
    void dispose() {
        for (const std::shared_ptr<lib::PopUp::BasePopUp>& p :
             std::vector<std::shared_ptr<lib::PopUp::BasePopUp>>{pop, resultPop, errorPop}) {
            if (p) p->dispose();
        }
    }

    struct Seen {
        uint32_t result = 0;
        bool interstitialUpdated = false;
        bool closing = false;
    };

    lib::PopUp::PopUpProvider& provider;
    std::shared_ptr<RewardPop> pop;
    std::shared_ptr<RewardResultPop> resultPop;
    std::shared_ptr<RewardErrorPop> errorPop;
    int grants = 0;
    int starts = 0;
    int disappeared = 0;
    Seen callbackSaw;
    bool grantOnDisappear = false;

private:
    void didDisappear(lib::PopUp::IFPopUp& popup) {
        if (&popup != pop.get()) return;
        ++disappeared;
        switch (pop->result) {
            case RewardPop::VIDEO_FINISHED:
                if (grantOnDisappear) ++grants;
                if (!resultPop)
                    resultPop = std::make_shared<RewardResultPop>(*Main::getInstance()->services());
                resultPop->setForToami(static_cast<uint32_t>(pop->tmp));
                provider.show(resultPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
                break;
            case RewardPop::VIDEO_FAILED:
            case RewardPop::NO_AD:
                if (!errorPop) errorPop = std::make_shared<RewardErrorPop>(*Main::getInstance()->services());
                errorPop->setForResult(pop->result);
                provider.show(errorPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
                break;
            default:
                break;
        }
    }
};

// The game booted as an Android phone to the title, with the simulated ad SDK up and its queue
// emptied, and a bare popup provider on a layer above it.
class RewardFixture : public PhoneFixture {
protected:
    void SetUp() override {
        PhoneFixture::SetUp();
        ASSERT_TRUE(runUntil([this] { return main->adManager->isReadyRectan(); }, 300));
        layer = std::make_shared<platform::MovieClip>();
        stage->addChild(layer);
        provider = std::make_unique<lib::PopUp::PopUpProvider>(layer.get());
        owner = std::make_unique<TestRewardOwner>(*provider);
        pro().adState().setFinishedFirstTimeInterstitial(false);
        pro().charges().setAmagoiChargeRemainingSec(0);
        pro().charges().setGoldenSheepChargeRemainingSec(0);
    }
    void TearDown() override {
        owner->dispose();
        provider->dispose();
        PhoneFixture::TearDown();
    }

    Pro& pro() { return *main->pro; }
    // One owner frame: the display frame, every popup of the owner, then the presenter.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frame();
            owner->playLoop();
            if (extraLoop) extraLoop();
            provider->playLoop();
        }
    }
    // Steps until the current popup has appeared (its transition rests at "stop").
    void untilShown() {
        for (int i = 0; i < 40; ++i) {
            const auto& clip = provider->currentAnimation();
            if (clip && clip->currentLabel() == "stop") return;
            step();
        }
        FAIL() << "no popup came to rest";
    }
    // Taps a display object's origin, then steps once for the answers that arrive between frames.
    void tapOn(const std::shared_ptr<platform::DisplayObject>& obj) {
        ASSERT_NE(obj, nullptr);
        const auto at = where(*obj);
        stage->pointerDown(0, at.x, at.y);
        stage->pointerUp(0, at.x, at.y);
        step(2);
    }
    // Taps a display object and runs only its deferred tap handler: what the handler posts (a video's
    // answer) waits for the next frame's drain.
    void tapBeforeAnswer(const std::shared_ptr<platform::DisplayObject>& obj) { tapBetweenFrames(obj); }
    template <class T>
    static std::shared_ptr<T> child(const platform::DisplayObjectContainer& in, const std::string& name) {
        return in.getChildAs<T>(name);
    }
    static void queueAds(const std::vector<const char*>& outcomes) {
        for (const char* o : outcomes) platform::AdSimulation::instance().pushOutcome(o);
    }
    static int logCount(const std::string& text) {
        const auto& lines = platform::Log::history();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    std::shared_ptr<platform::MovieClip> layer;
    std::unique_ptr<lib::PopUp::PopUpProvider> provider;
    std::unique_ptr<TestRewardOwner> owner;
    std::function<void()> extraLoop;
};

}  // namespace tovinka::testing
