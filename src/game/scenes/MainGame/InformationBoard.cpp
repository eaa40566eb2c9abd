/*
 * Runs a hint board as a small state machine whose state is the clip's current frame label.
 * setMessage either shows a text at once or stores it and starts the hide; playLoop, called
 * repeatedly, shows the stored text when the label has become "hidden".
 */
#include "scenes/MainGame/InformationBoard.h"

#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"

namespace tovinka::scenes::MainGame {

InformationBoard::InformationBoard() {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    mc = getChildAs<platform::MovieClip>("mc");
    if (mc) {
        messageText = mc->getChildAs<platform::TextField>("messageText");
        attentionIcon = mc->getChildAs<platform::MovieClip>("attentionIcon");
    }
    // The mark moves only while the board rests shown.
    addFrameScript(1, [this] {
        gotoAndStop("hidden");
        if (attentionIcon) attentionIcon->stop();
    });
    addFrameScript(19, [this] {
        stop();
        if (attentionIcon) attentionIcon->play();
    });
    addFrameScript(20, [this] {
        if (attentionIcon) attentionIcon->stop();
    });
    addFrameScript(24, [this] { stop(); });
    gotoAndStop("hidden");
    if (attentionIcon) attentionIcon->stop();
}

// A single text can wait. With A on show, B is stored and the hide starts; if C comes during the
// hide it replaces B, and B is not shown. Repeating the text already on show changes nothing.
void InformationBoard::setMessage(const std::string& text) {
    const std::string label = currentLabel();
    if (text.empty()) {
        if (label != "hide" && label != "hidden") gotoAndPlay("hide");
        return;
    }
    if (label == "hide") {
        needShow = true;
        newMessage = text;
    } else if (label == "hidden") {
        showMessage(text);
    } else if (text != currentMessage) {
        needShow = true;
        newMessage = text;
        gotoAndPlay("hide");
    }
}

void InformationBoard::playLoop() {
    if (!needShow || currentLabel() != "hidden") return;
    needShow = false;
    showMessage(newMessage);
    newMessage.clear();
}

void InformationBoard::showMessage(const std::string& text) {
    // Kept after the board hides, so message() returns the last text shown, not whether one is
    // visible now.
    currentMessage = text;
    if (messageText) messageText->setText(text);
    gotoAndPlay("show");
}

}  // namespace tovinka::scenes::MainGame
