/*
 * Shows the sales per day before and after a doubling and closes on a tap of its OK button.
 * initialize writes both amounts, willAppear parks the clips on their first pose with the button
 * dead, and didAppear starts the animation and a delay that brings the button to life. The delay
 * only advances through playLoop, so the popup must be stepped for the button to come up.
 */
#include "scenes/MainGame/SalesDoublePop/SalesDoublePop.h"

#include "Pro.h"
#include "lib/delay/Delay.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "scenes/Common/RewardText.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::SalesDoublePop {

using Common::RewardText;

SalesDoublePop::SalesDoublePop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, "SalesDoublePop");
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    background = getChildAs<platform::MovieClip>("background");
    body = getChildAs<platform::MovieClip>("body");
    okButton = getChildAs<platform::MovieClip>("okButton");
    services.clickManager.addEventListener(okButton, [this](platform::MouseEvent&) { tapOkButton(); });
}

// Both arguments are ignored: the amounts come from the player's sales at the time of the call, so
// it has to run after the sales have changed.
void SalesDoublePop::initialize(uint32_t, int32_t) {
    const Pro& p = services->pro;
    auto mc = body ? body->getChildAs<platform::MovieClip>("mc") : nullptr;
    RewardText::setMoney(RewardText::field(mc.get(), "beforeText", logName()), p.sales().beforeSalesPerDay(), 0,
                         DECIMAL_SIZE);
    RewardText::setMoney(RewardText::field(mc.get(), "afterText", logName()), p.sales().salesPerDay(), 0,
                         DECIMAL_SIZE);
}

void SalesDoublePop::willAppear() {
    BasePopUp::willAppear();
    if (body) body->gotoAndStop("init");
    if (okButton) {
        okButton->gotoAndStop("init");
        // tapOkButton tests this flag, so a tap during the opening animation does nothing.
        okButton->setMouseEnabled(false);
    }
}

void SalesDoublePop::didAppear() {
    BasePopUp::didAppear();
    playSE("SALES_DOUBLE");
    if (body) body->gotoAndPlay("show");
    delays.add(std::make_shared<lib::delay::Delay>(OK_BUTTON_DELAY, [this] {
        if (!okButton) return;
        okButton->gotoAndPlay("show");
        okButton->setMouseEnabled(true);
    }));
}

void SalesDoublePop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
}

void SalesDoublePop::tapOkButton() {
    // A popup already marked for closing ignores further taps, so the sound and the close are not
    // repeated.
    if (needClose || !okButton || !okButton->mouseEnabled()) return;
    playSE("BUTTON");
    close();
}

void SalesDoublePop::dispose() {
    // The tap handler and the pending delay both capture this, so both are dropped before the base
    // is disposed.
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MainGame::SalesDoublePop
