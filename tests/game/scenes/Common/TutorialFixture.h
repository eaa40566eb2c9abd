#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Pro.h"
#include "support/ShellFixture.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/display/TextField.h"
#include "scenes/Common/TutorialPop.h"

namespace tovinka::testing {

using scenes::Common::TutorialPop;

// The game booted to the title and a bare popup provider on a layer above it, driven by a test owner
// that keeps to the tutorial owner's contract: one new popup per scenario, initialised, shown with
// FADE_AND_UP_DOWN, driven every frame and disposed once it has disappeared.
class TutorialFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        boot();
        layer = std::make_shared<platform::MovieClip>();
        stage->addChild(layer);
        provider = std::make_unique<lib::PopUp::PopUpProvider>(layer.get());
        provider->didDisappearCallback = [this](lib::PopUp::IFPopUp& popup) {
            if (&popup != pop.get()) return;
            ++disappeared;
            pop->dispose();
        };
    }
    void TearDown() override {
        if (pop) pop->dispose();
        provider->dispose();
        ShellFixture::TearDown();
    }

    Pro& pro() { return *main->pro; }

    // Builds and shows a new popup for the scenario and plays until it has appeared (phase 1 asked for,
    // its step not run yet).
    void open(uint32_t scenarioNo) {
        if (pop) pop->dispose();
        pop = std::make_shared<TutorialPop>(*main->services());
        pop->initialize(scenarioNo);
        provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN);
        bool appeared = false;
        provider->didAppearCallback = [&](lib::PopUp::IFPopUp&) { appeared = true; };
        for (int i = 0; i < 40 && !appeared; ++i) step();
        provider->didAppearCallback = nullptr;
        ASSERT_TRUE(appeared) << "the popup never appeared";
    }
    // One owner frame: the display frame, the popup, then the presenter.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frame();
            if (pop) pop->playLoop();
            provider->playLoop();
        }
    }
    void tapBubble() { tapBetweenFrames(part("textPop")); }
    void tapReceipt() { tapBetweenFrames(receiveButton()); }

    std::shared_ptr<platform::MovieClip> part(const char* name) const { return pop->getChildAs<platform::MovieClip>(name); }
    std::shared_ptr<platform::MovieClip> receiveButton() const {
        return part("receivePop")->getChildAs<platform::MovieClip>("receiveButton");
    }
    std::shared_ptr<platform::MovieClip> tapCue() const {
        return part("textPop")->getChildAs<platform::MovieClip>("tapButton");
    }
    std::string text(const char* field) const {
        auto f = part("textPop")->getChildAs<platform::TextField>(field);
        return f ? f->text() : "<none>";
    }
    std::string normalText() const { return text("messageText"); }
    std::string largeText() const { return text("largeText"); }
    // The framed picture's label, or "-" while the frame is off screen.
    std::string picture() const {
        auto frame = part("imageFrame");
        if (!frame->visible()) return "-";
        auto mc = frame->getChildAs<platform::MovieClip>("mc");
        return mc->getChildAs<platform::MovieClip>("image")->currentLabel();
    }
    std::string pictureSize() const {
        auto frame = part("imageFrame");
        return frame->visible() ? frame->getChildAs<platform::MovieClip>("mc")->currentLabel() : "-";
    }
    // The characters on screen: A the alpaca, C the collie.
    std::string speakers() const {
        std::string who;
        if (part("veradi")->visible()) who += "A";
        if (part("dog")->visible()) who += "C";
        return who.empty() ? "-" : who;
    }
    bool receiptShown() const { return part("receivePop")->visible(); }
    bool sePlaying(const std::string& name) const {
        const system::MySound* se = main->soundMaster->sm.findSE(name);
        return se && se->isPlaying();
    }
    // Plays until taps are live again and the line is out (or the receipt's button is live).
    int untilReady(int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (!pop->isTapGuarded() && (tapCue()->currentLabel() == "show" || receiptShown())) return i;
            step();
        }
        ADD_FAILURE() << "the dialogue stalled at phase " << pop->shownPhase();
        return -1;
    }

    std::shared_ptr<platform::MovieClip> layer;
    std::unique_ptr<lib::PopUp::PopUpProvider> provider;
    std::shared_ptr<TutorialPop> pop;
    int disappeared = 0;
};

}  // namespace tovinka::testing
