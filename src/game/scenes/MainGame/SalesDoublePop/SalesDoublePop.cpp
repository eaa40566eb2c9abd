#include "scenes/MainGame/SalesDoublePop/SalesDoublePop.h"

#include "Main.h"
#include "Pro.h"
#include "lib/delay/Delay.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/Common/RewardText.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::SalesDoublePop {

using Common::RewardText;

SalesDoublePop::SalesDoublePop() {
    platform::ArtLibrary::instance().buildInto(*this, "SalesDoublePop");
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    background = getChildAs<platform::MovieClip>("background");
    body = getChildAs<platform::MovieClip>("body");
    okButton = getChildAs<platform::MovieClip>("okButton");
    if (main && main->myClickManager) {
        main->myClickManager->addEventListener(okButton, [this](platform::MouseEvent&) { tapOkButton(); });
    }
}

void SalesDoublePop::initialize(uint32_t, int32_t) {
    Pro* p = main ? main->pro.get() : nullptr;
    auto mc = body ? body->getChildAs<platform::MovieClip>("mc") : nullptr;
    RewardText::setMoney(RewardText::field(mc.get(), "beforeText", logName()), p ? p->sales().beforeSalesPerDay() : 0, 0,
                         DECIMAL_SIZE);
    RewardText::setMoney(RewardText::field(mc.get(), "afterText", logName()), p ? p->sales().salesPerDay() : 0, 0,
                         DECIMAL_SIZE);
}

void SalesDoublePop::willAppear() {
    BasePopUp::willAppear();
    if (body) body->gotoAndStop("init");
    if (okButton) {
        okButton->gotoAndStop("init");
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
    if (needClose || !okButton || !okButton->mouseEnabled()) return;
    playSE("BUTTON");
    close();
}

void SalesDoublePop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    delays.dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MainGame::SalesDoublePop
