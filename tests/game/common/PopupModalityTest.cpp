/*
 * Shows nine popups one at a time over a press-counting button and checks that taps are held back
 * while a popup is up and get through again once it has gone. popupCases supplies a builder and a
 * transition for each popup, and the single test crosses them with two stage heights and two
 * presenters, 36 runs in all. A run builds the popup, steps frames until its entrance stops,
 * audits the stage, presses nine points, then closes the popup and presses again. The press
 * counter is shared between these steps, so it is zeroed before each round of presses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/PopUp/PopUpProvider.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/ScreenAudit.h"
#include "platform/display/Sprite.h"
#include "scenes/Achievement/AchievementPop.h"
#include "scenes/Common/SettingsPop.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/MainGame/HelpPop/HelpPop.h"
#include "scenes/MainGame/NewSheepPop/NewSheepPop.h"
#include "scenes/MainGame/UnlockConfirmPop/UnlockConfirmPop.h"
#include "scenes/MainGame/UnlockWorkingPop/UnlockWorkingPop.h"
#include "scenes/MainGame/UnlockedPop/UnlockedPop.h"
#include "scenes/MixRoom/MixResultPop/MixResultPop.h"
#include "support/PopupFixture.h"

namespace tovinka::testing {
namespace {

using lib::PopUp::BasePopUp;
using lib::PopUp::PopUpType;
using platform::ScreenAudit;

// One popup as its owner shows it, built with the game's services where it takes them.
struct PopupCase {
    // Goes into the failure trace with the presenter and the height, since all 36 runs share one
    // test body.
    const char* name;
    // Returns the popup ready to be shown. It is called once per run, because a run disposes the
    // popup it was given.
    std::function<std::shared_ptr<BasePopUp>(const common::Services&)> make;
    // Passed to show along with the popup, so it decides which entrance the run has to wait out
    // before auditing.
    const char* transition;
};

// The builders capture nothing and get the services as an argument, so the list can be built
// before any popup exists.
std::vector<PopupCase> popupCases() {
    return {
        {"settings",
         [](const common::Services& services) {
             auto p = std::make_shared<scenes::Common::SettingsPop>(services);
             p->initialize();
             return p;
         },
         PopUpType::FADE_AND_UP_DOWN_QUICK},
        {"missions",
         [](const common::Services& services) {
             auto p = std::make_shared<scenes::Achievement::AchievementPop>(services);
             p->initialize();
             return p;
         },
         PopUpType::FADE_AND_UP_DOWN_QUICK},
        {"help",
         [](const common::Services& services) {
             // The only popup here that is complete after its constructor; the others need their
             // initialize call before they are shown.
             return std::make_shared<scenes::MainGame::HelpPop::HelpPop>(services);
         },
         PopUpType::FADE_AND_UP_DOWN},
        {"unlock confirmation",
         [](const common::Services& services) {
             auto p = std::make_shared<scenes::MainGame::UnlockConfirmPop::UnlockConfirmPop>(services);
             p->initialize(1, 2);
             return p;
         },
         PopUpType::FADE_AND_UP_DOWN},
        {"construction",
         [](const common::Services& services) {
             auto p = std::make_shared<scenes::MainGame::UnlockWorkingPop::UnlockWorkingPop>(services);
             p->initialize(1, 2);
             return p;
         },
         PopUpType::FADE_IN_OUT},
        {"unlock result",
         [](const common::Services& services) {
             auto p = std::make_shared<scenes::MainGame::UnlockedPop::UnlockedPop>(services);
             p->initialize(1, 2);
             return p;
         },
         PopUpType::FADE_AND_UP_DOWN},
        {"new sheep",
         [](const common::Services& services) {
             auto p = std::make_shared<scenes::MainGame::NewSheepPop::NewSheepPop>(services);
             std::vector<scenes::MainGame::NewSheepPop::NewSheepPop::Row> rows{{3, 1}};
             p->initialize(rows);
             return p;
         },
         PopUpType::FADE_AND_UP_DOWN},
        {"mix result",
         [](const common::Services& services) {
             auto p = std::make_shared<scenes::MixRoom::MixResultPop::MixResultPop>(services);
             p->initialize(3, {});
             return p;
         },
         PopUpType::FADE_AND_UP_DOWN_QUICK},
        {"tutorial",
         [](const common::Services& services) {
             auto p = std::make_shared<scenes::Common::TutorialPop>(services);
             p->initialize(scenes::Common::TutorialPop::OP);
             return p;
         },
         PopUpType::FADE_AND_UP_DOWN},
    };
}

// Popups shown over a screen-wide button that counts the presses it gets, on the design stage and on a
// tall phone's; `nested` shows them through a presenter that sits inside a popup in the middle of the
// stage, as a popup's own popups are.
class PopupModalityTest : public PopupFixture {
protected:
    // The base SetUp has to run first because layer is used right after it. The button is added
    // before host, so whatever a nested presenter puts into host lies above the button.
    void SetUp() override {
        PopupFixture::SetUp();
        behind = std::make_shared<platform::Sprite>();
        behind->setName("behind");
        behind->graphics().beginFill(0x00ff00);
        // Spans x from -1000 to 1640 and y from -1000 to 2120, well past the taller 1422 stage, so
        // a press that gets through near an edge still hits the button and is counted.
        behind->graphics().drawRect(-1000, -1000, 2640, 3120);
        behind->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { ++presses; });
        layer->addChild(behind);
        host = std::make_shared<platform::Sprite>();
        // An origin away from the stage's corner is what makes the nested runs useful: a dim drawn
        // from the popup's own zero point without allowing for this offset would leave the area
        // above and to the left uncovered.
        host->setX(320);
        host->setY(560);
        layer->addChild(host);
    }
    // Every finding of the audit about modality, one line each.
    std::string modalityFindings() {
        // Returns text rather than a count, so that comparing it with an empty string prints the
        // offending findings when the check fails. Findings of the audit's other checks are left
        // out.
        std::string out;
        for (const auto& f : ScreenAudit(*stage).run()) {
            if (f.check == "dim-short" || f.check == "tap-through-modal") out += f.line() + "\n";
        }
        return out;
    }
    // Presses at the window's corners, edges' middles and centre.
    void pressAllOver() {
        // Works from the stage's current extent, not from fixed sizes, so the points follow the
        // height set for the run. For an extent starting at 0 and 640 wide, the three columns are
        // at 6.4, 320 and 633.6; with three rows that makes nine presses, each released before the
        // next one starts.
        const auto w = stage->extent();
        for (double fx : {0.01, 0.5, 0.99}) {
            for (double fy : {0.01, 0.5, 0.99}) {
                stage->pointerDown(0, w.x + w.width * fx, w.y + w.height * fy);
                stage->pointerUp(0, w.x + w.width * fx, w.y + w.height * fy);
            }
        }
    }

    std::shared_ptr<platform::Sprite> behind;
    std::shared_ptr<platform::Sprite> host;
    // Presses that reached the button since the last reset.
    int presses = 0;
};

TEST_F(PopupModalityTest, EveryPopupDimsTheWholeWindowAndKeepsEveryTapFromWhatIsBehind) {
    for (const double height : {1120.0, 1422.0}) {
        for (const bool nested : {false, true}) {
            for (const auto& c : popupCases()) {
                SCOPED_TRACE(std::string(c.name) + (nested ? ", nested" : "") + ", stage height " +
                             std::to_string(static_cast<int>(height)));
                // Set before the popup is built and shown, so that its layout and dim are made for
                // this height.
                stage->setStageHeight(height);
                lib::PopUp::PopUpProvider nestedProvider(host.get());
                // Both arms are existing objects, so this is a reference to one of them and not a
                // copy. The nested provider is created and disposed in the other runs too, where
                // it shows nothing.
                auto& presenter = nested ? nestedProvider : *provider;
                auto pop = c.make(*main->services());
                auto layerArt = pop->bgLayer();
                // Read before show, so the position check further down compares with the place the
                // art gave the layer even if showing the popup moves it. A popup without a
                // background layer gets a zero point that is never used.
                const platform::Point artOffset = layerArt ? platform::Point{layerArt->x(), layerArt->y()} : platform::Point{};
                presenter.show(pop, c.transition);
                // The callback refers to the local pop, so it has to be cleared before pop goes
                // out of scope at the end of the run.
                popLoop = [&pop] { pop->playLoop(); };
                // Waits for the entrance to end, since a half-finished fade would be audited in
                // the wrong state. The limit of 40 frames turns an animation that never reaches
                // "stop" into a failed assertion instead of an endless loop.
                for (int i = 0; i < 40 && presenter.currentAnimation()->currentLabel() != "stop"; ++i) {
                    frame();
                    pop->playLoop();
                    presenter.playLoop();
                }
                ASSERT_EQ(presenter.currentAnimation()->currentLabel(), "stop");
                ScreenAudit audit(*stage);
                // Checked separately because an audit without findings could also mean that there
                // was no cover to examine.
                EXPECT_NE(audit.topModalCover(), nullptr) << "no dim is drawn";
                EXPECT_EQ(modalityFindings(), "");
                presses = 0;
                pressAllOver();
                EXPECT_EQ(presses, 0) << "a tap reached the screen behind the popup";
                if (layerArt) {
                    // The popup's own background sits where its art puts it in the popup.
                    const auto at = layerArt->localToGlobal({0, 0});
                    // Both points are taken to global coordinates, so the comparison holds
                    // wherever the presenter has put the popup; half a unit of difference is
                    // allowed.
                    const auto want = pop->localToGlobal(artOffset);
                    EXPECT_NEAR(at.x, want.x, 0.5);
                    EXPECT_NEAR(at.y, want.y, 0.5);
                }
                pop->close();
                // The exit is animated as well, so the popup is stepped until the presenter
                // reports it gone, again for at most 40 frames.
                for (int i = 0; i < 40 && presenter.isShowingPopup(); ++i) {
                    frame();
                    pop->playLoop();
                    presenter.playLoop();
                }
                popLoop = nullptr;
                nestedProvider.dispose();
                pop->dispose();
                presses = 0;
                pressAllOver();
                // This also gives the earlier zero its meaning: the same nine presses do reach the
                // button when nothing covers it.
                EXPECT_GT(presses, 0) << "the screen takes taps again once the popup has gone";
            }
        }
    }
}

}  // namespace
}  // namespace tovinka::testing
