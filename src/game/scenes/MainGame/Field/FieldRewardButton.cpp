/*
 * Moves one clip between its open and closed labels, with the isMinimum flag picking the look. A
 * size change sets the flag before reenter(), because open() and close() read it to choose label
 * and visibility.
 */
#include "scenes/MainGame/Field/FieldRewardButton.h"

#include "platform/art/ArtLibrary.h"

namespace tovinka::scenes::MainGame::Field {

FieldRewardButton::FieldRewardButton(const std::string& symbol) {
    setName(symbol);
    platform::ArtLibrary::instance().buildInto(*this, symbol);
}

void FieldRewardButton::open() {
    setVisible(true);
    gotoAndPlay(isMinimum ? "open_minimum" : "open");
}

void FieldRewardButton::close() {
    setVisible(true);
    gotoAndStop("close");
    if (isMinimum) setVisible(false);
}

void FieldRewardButton::changeNormalIcon(bool init) {
    if (!isMinimum && !init) return;
    isMinimum = false;
    setScaleX(1);
    setScaleY(1);
    reenter();
}

void FieldRewardButton::changeMinimumIcon(double scale) {
    setScaleX(scale);
    setScaleY(scale);
    if (isMinimum) return;
    isMinimum = true;
    reenter();
}

void FieldRewardButton::reenter() {
    const std::string label = currentLabel();
    // Both open labels count as open, so the state survives a size change; any other label closes.
    if (label == "open" || label == "open_minimum") {
        open();
    } else {
        close();
    }
}

}  // namespace tovinka::scenes::MainGame::Field
