/*
 * Drives a three-panel dialogue in which one panel at a time stands on the stage. The constructor
 * binds each answer button to its panel number and to the step that follows, and every tap goes
 * through answer, which compares that number with the panel shown before it runs the step. A step
 * moves on to another panel or closes the popup.
 */
#include "scenes/Common/ReviewPop.h"

#include <vector>

#include "Pro.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "system/MyClickManager.h"
#include "system/SysUtil.h"

namespace tovinka::scenes::Common {

ReviewPop::ReviewPop(const common::Services& services) : BackgroundPairPop(services) {
    platform::ArtLibrary::instance().buildInto(*this, "ReviewPop");
    takeBackgrounds();
    mc1 = getChildAs<platform::MovieClip>("mc1");
    mc2 = getChildAs<platform::MovieClip>("mc2");
    mc3 = getChildAs<platform::MovieClip>("mc3");
    struct Answer {
        std::shared_ptr<platform::MovieClip> panelClip;
        const char* button;
        int onPanel;
        void (ReviewPop::*then)();
    };
    const Answer answers[] = {
        {mc1, "interestingButton", 1, &ReviewPop::toSecond}, {mc1, "notYetButton", 1, &ReviewPop::toLast},
        {mc1, "notInterestingButton", 1, &ReviewPop::toLast}, {mc2, "reviewButton", 2, &ReviewPop::review},
        {mc2, "notReviewButton", 2, &ReviewPop::toLast},     {mc3, "closeButton", 3, &ReviewPop::closeNow},
    };
    std::vector<std::shared_ptr<platform::MovieClip>> buttons;
    for (const Answer& a : answers) {
        // A missing panel or button costs only its own answer: it is logged and skipped, and the
        // remaining rows are still bound.
        auto button = a.panelClip ? a.panelClip->getChildAs<platform::MovieClip>(a.button) : nullptr;
        if (!button) {
            platform::Log::write(logName() + ": no answer \"" + a.button + "\" in the art");
            continue;
        }
        buttons.push_back(button);
        // The panel number and the step are copied into the handler because the answers array ends
        // with the constructor.
        services.clickManager.addEventListener(button, [this, onPanel = a.onPanel, then = a.then](
                                                           platform::MouseEvent&) { answer(onPanel, then); });
    }
    registerButtons(buttons);
    showPanel(1);
}

void ReviewPop::showPanel(int number) {
    panel = number;
    const std::shared_ptr<platform::MovieClip> panels[] = {mc1, mc2, mc3};
    // Panels count from 1 and the array from 0: for number 2, mc2 goes to y 495 while mc1 and mc3
    // go to 2000.
    for (int i = 0; i < 3; ++i) {
        if (!panels[i]) continue;
        panels[i]->setX(PANEL_X);
        panels[i]->setY(i + 1 == number ? PANEL_Y : AWAY_Y);
    }
}

void ReviewPop::answer(int onPanel, void (ReviewPop::*then)()) {
    // A panel out of sight can still be hit by a scripted tap; only the shown one answers.
    if (onPanel != panel || shouldClose()) {
        platform::Log::write(logName() + ": an answer of panel " + std::to_string(onPanel) + " while panel " +
                             std::to_string(panel) + " shows; ignored");
        return;
    }
    playSE("BUTTON");
    (this->*then)();
}

// The finished flag is set as soon as the player agrees, before the store opens, so it does not
// depend on a review being written.
void ReviewPop::review() {
    services->pro.adState().setFinishedReview(true);
    system::SysUtil::openReview();
    showPanel(3);
}

void ReviewPop::willAppear() {
    BackgroundPairPop::willAppear();
    showPanel(1);
}

void ReviewPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    BackgroundPairPop::dispose();
}

}  // namespace tovinka::scenes::Common
