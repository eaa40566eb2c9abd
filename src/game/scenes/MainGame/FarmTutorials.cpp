/*
 * Decides which tutorial is due, shows it and records it as finished. Requests wait in the
 * player's progress as a scenario number: requestStart and requestByRule queue one, showRequested
 * turns it into a popup, and tutorialClosed marks the result and clears the number.
 * isShowingTutorial is set from the showing until the close, and playLoop steps the popup only
 * during that time.
 */
#include "scenes/MainGame/FarmTutorials.h"

#include <string>

#include "Pro.h"
#include "common/Services.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/MainGame/FarmStage.h"
#include "scenes/MainGame/Footer.h"
#include "system/AdManager.h"

namespace tovinka::scenes::MainGame {

using Common::TutorialPop;
using platform::Log;

FarmTutorials::FarmTutorials(const common::Services& services, FarmStage& stage,
                             const std::shared_ptr<Footer>& footer,
                             const std::shared_ptr<platform::MovieClip>& autoButton)
    : services(services), stage(stage), footer(footer), autoButton(autoButton) {}

FarmTutorials::~FarmTutorials() = default;

// The opening tutorial comes first whatever houchiShown says; the other rules are tried only once
// it is finished and houchiShown is false.
void FarmTutorials::requestStart(bool houchiShown) {
    Pro& p = services.pro;
    if (!p.progress().isFinished(Tutorial::Op)) {
        p.progress().queueScenario(TutorialPop::OP);
    } else if (!houchiShown) {
        requestByRule();
    }
}

void FarmTutorials::requestByRule() {
    Pro& p = services.pro;
    // At most one scenario is queued per call, and the expansion wins when both conditions hold.
    if (!p.progress().isFinished(Tutorial::Expansion1) && p.progress().has(Moment::CompletedSheepPopShown)) {
        p.progress().queueScenario(TutorialPop::EXPANSION_1);
    } else if (!p.progress().isFinished(Tutorial::Exchange) && p.facilities().isAllFactoriesUpgraded()) {
        p.progress().queueScenario(TutorialPop::EXCHANGE);
    }
}

void FarmTutorials::showRequested() {
    Pro& p = services.pro;
    if (p.progress().scenarioToShow() == -1) return;
    // The request stays queued during a video ad, so a later call can still show it.
    if (services.ads.isPlayingVideoAd()) return;
    const int32_t no = p.progress().scenarioToShow();
    // An unknown number is cleared here, or each later call would meet and log it again.
    if (no < FIRST_SCENARIO || no > LAST_SCENARIO) {
        Log::write(stage.stageName() + ": tutorial request " + std::to_string(no) + " names no scenario; cleared");
        p.progress().clearScenario();
        return;
    }
    tutorialPop = std::make_shared<TutorialPop>();
    tutorialPop->initialize(static_cast<uint32_t>(no));
    stage.showPopup(tutorialPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN,
                    {.closed = [this](TutorialPop&) { tutorialClosed(); }});
    isShowingTutorial = true;
}

bool FarmTutorials::playLoop() {
    if (!isShowingTutorial) return false;
    if (tutorialPop) tutorialPop->playLoop();
    return true;
}

void FarmTutorials::release() { FarmStage::release(tutorialPop); }

void FarmTutorials::tutorialClosed() {
    Pro& p = services.pro;
    // With no popup the number is 0; a number without a case finishes nothing, but the request is
    // still cleared.
    const uint32_t no = tutorialPop ? tutorialPop->scenarioNo : 0;
    switch (no) {
        case TutorialPop::OP:
            p.progress().finish(Tutorial::Op);
            break;
        case TutorialPop::RAINBOW_STONE:
            p.progress().finish(Tutorial::RainbowStone);
            break;
        case TutorialPop::GACHA:
            p.progress().finish(Tutorial::Gacha);
            // Comes after finish, so the footer redraws with the tutorial already recorded.
            if (footer) footer->refresh();
            break;
        case TutorialPop::RAINBOW_STONE_AUTO:
            p.progress().finish(Tutorial::RainbowStoneAuto);
            p.popFallingRainbowStone(true);
            if (autoButton) autoButton->gotoAndPlay("show");
            break;
        case TutorialPop::EXCHANGE:
            p.progress().finish(Tutorial::Exchange);
            break;
        case TutorialPop::EXPANSION_1:
            p.progress().finish(Tutorial::Expansion1);
            // Also finishes the exchange tutorial, so requestByRule will not queue it afterwards.
            p.progress().finish(Tutorial::Exchange);
            break;
        default:
            break;
    }
    // Without this, showRequested would open the same scenario again.
    p.progress().clearScenario();
    isShowingTutorial = false;
    release();
}

}  // namespace tovinka::scenes::MainGame
