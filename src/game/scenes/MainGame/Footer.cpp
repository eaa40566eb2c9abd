/*
 * Finds the bar's parts in its art once and keeps the pointers, testing each before use, so art
 * that lacks a part loses only that part. Three observer registrations keep the refill meter and
 * the capsule marks current. The cage count, the attention icon and the two button states have no
 * such trigger here, so an owner must call their methods.
 */
#include "scenes/MainGame/Footer.h"

#include "Pro.h"
#include "data/GameManager.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "utilities/Utils.h"

namespace tovinka::scenes::MainGame {

Footer::Footer(Pro& pro) : pro(pro) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    gachaButton = getChildAs<platform::MovieClip>("gachaButton");
    captureButton = getChildAs<platform::MovieClip>("captureButton");
    mixRoomButton = getChildAs<platform::MovieClip>("mixRoomButton");
    cageCountIcon = getChildAs<platform::MovieClip>("cageCountIcon");
    if (gachaButton) {
        normalGachaMeter = gachaButton->getChildAs<platform::MovieClip>("normalGachaMeter");
        goldGachaIcon = gachaButton->getChildAs<platform::MovieClip>("goldGachaIcon");
        normalGachaIcon = gachaButton->getChildAs<platform::MovieClip>("normalGachaIcon");
    }
    if (normalGachaMeter) {
        gauge = normalGachaMeter->getChildAs<platform::MovieClip>("gauge");
        timeText = normalGachaMeter->getChildAs<platform::TextField>("timeText");
    }
    if (cageCountIcon) countText = cageCountIcon->getChildAs<platform::TextField>("countText");
    if (captureButton) captureAttentionIcon = captureButton->getChildAs<platform::MovieClip>("attentionIcon");

    if (auto* gameManager = pro.gameManager()) gameManager->addEverySecCallbacks(this);
    pro.addNormalGachaStateChangedCallbacks(this);
    pro.addGachaTicketChangedCallbacks(this);
    registered = true;
    refreshMeter();
    refresh();
}

Footer::~Footer() {
    unregister();
}

void Footer::unregister() {
    // dispose and the destructor both come here; the flag makes the second pass do nothing. The
    // destructor may still use pro, so the player state must outlive the footer.
    if (!registered) return;
    registered = false;
    // The game manager goes before the farm's views when the game ends or reloads; it has then let
    // go of every observer.
    if (auto* gameManager = pro.gameManager()) gameManager->removeEverySecCallbacks(this);
    pro.removeNormalGachaStateChangedCallbacks(this);
    pro.removeGachaTicketChangedCallbacks(this);
}

void Footer::refresh() {
    if (goldGachaIcon)
        goldGachaIcon->setVisible(pro.goldGachaStock() >= 1 && pro.progress().isFinished(Tutorial::Gacha));
    // The icon and the meter below share one condition, a stock of 0 or not, while the golden icon
    // can show beside either.
    if (normalGachaIcon) normalGachaIcon->setVisible(pro.normalGachaStock() >= 1);
    if (normalGachaMeter) normalGachaMeter->setVisible(pro.normalGachaStock() == 0);
}

void Footer::refreshMeter() {
    // The value is the share of the wait still left: at 0.25 the bar is 58 * 0.75 = 43.5 wide, and
    // at 0 it is full.
    if (gauge) gauge->setWidth(GAUGE_WIDTH * (1 - pro.normalGachaPercentage()));
    if (timeText) timeText->setText(utilities::Utils::sec2HMS(pro.normalGachaRemainingSec(), ":", false));
}

void Footer::refreshCage() {
    // Three places are summed: 2 in the ball, 1 in the machine and 3 in the cage show as 6.
    const size_t count = pro.sheepLists().size(SheepLists::Place::MixBall) +
                         pro.sheepLists().size(SheepLists::Place::MixMachine) +
                         pro.sheepLists().size(SheepLists::Place::Cage);
    if (countText) countText->setText(std::to_string(count));
    if (cageCountIcon) cageCountIcon->setVisible(count > 0);
}

void Footer::setCaptureButtonAttentionIcon(bool visible) {
    if (captureAttentionIcon) captureAttentionIcon->setVisible(visible);
}

void Footer::pushedCaptureButton() {
    if (captureButton) captureButton->gotoAndStop("on");
    if (mixRoomButton) mixRoomButton->gotoAndStop("off");
}

void Footer::pushedMixRoomButton() {
    if (captureButton) captureButton->gotoAndStop("off");
    if (mixRoomButton) mixRoomButton->gotoAndStop("on");
}

void Footer::dispose() {
    // Done before the base lets go of the clip, so no observer call reaches a disposed footer.
    unregister();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::MainGame
