/*
 * Shows a help popup whose two pages are frames of the same art. The constructor builds the art,
 * finds its parts, selects the first page and connects the buttons. Turning a page goes through
 * showPage, which keeps title, contents and arrows in step; the current page is not stored apart
 * but read back from the label of contents.
 */
#include "scenes/MainGame/HelpPop/HelpPop.h"

#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::HelpPop {

HelpPop::HelpPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, "HelpPop");
    setX(320);
    setY(560);
    background = getChildAs<platform::MovieClip>("background");
    title = getChildAs<platform::MovieClip>("title");
    contents = getChildAs<platform::MovieClip>("contents");
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    leftButton = getChildAs<platform::MovieClip>("leftButton");
    rightButton = getChildAs<platform::MovieClip>("rightButton");
    registerButtons({closeButton, leftButton, rightButton});
    // Has to follow the lookups above, since showPage skips parts that are still null.
    showPage("play");
    auto& taps = services.clickManager;
    taps.addEventListener(rightButton, [this](platform::MouseEvent&) { tapRightButton(); });
    taps.addEventListener(leftButton, [this](platform::MouseEvent&) { tapLeftButton(); });
    taps.addEventListener(closeButton, [this](platform::MouseEvent&) {
        playButtonSound();
        close();
    });
}

void HelpPop::tapRightButton() {
    playButtonSound();
    showPage("money");
}

void HelpPop::tapLeftButton() {
    playButtonSound();
    showPage("play");
}

std::string HelpPop::page() const {
    return contents ? contents->currentLabel() : "";
}

// The page name doubles as the frame label in title and contents. One arrow shows at a time:
// "play" shows the right one, any other name the left.
void HelpPop::showPage(const std::string& page) {
    if (title) title->gotoAndStop(page);
    if (contents) contents->gotoAndStop(page);
    const bool first = page == "play";
    if (leftButton) leftButton->setVisible(!first);
    if (rightButton) rightButton->setVisible(first);
}

void HelpPop::playButtonSound() {
    playSE("BUTTON");
}

void HelpPop::dispose() {
    // The listeners hold a bare this, so they are removed before the base class tears the popup
    // down.
    services->clickManager.removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MainGame::HelpPop
