/*
 * Keeps the visible background and the one bgLayer returns the same. takeBackgrounds must run
 * before either switch, since they work on the pointers it stores; choosing a background the art
 * lacks leaves bgLayer null.
 */
#include "scenes/Common/BackgroundPairPop.h"

namespace tovinka::scenes::Common {

void BackgroundPairPop::takeBackgrounds() {
    blurBackground = getChildAs<platform::MovieClip>("blurBackground");
    whiteBackground = getChildAs<platform::MovieClip>("whiteBackground");
    useWhiteBackground();
}

void BackgroundPairPop::useWhiteBackground() {
    if (whiteBackground) whiteBackground->setVisible(true);
    if (blurBackground) blurBackground->setVisible(false);
    background = whiteBackground;
}

void BackgroundPairPop::useBlurBackground() {
    if (blurBackground) blurBackground->setVisible(true);
    if (whiteBackground) whiteBackground->setVisible(false);
    background = blurBackground;
}

}  // namespace tovinka::scenes::Common
