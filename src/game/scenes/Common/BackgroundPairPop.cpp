#include "scenes/Common/BackgroundPairPop.h"

namespace tovinka::scenes::Common {

void BackgroundPairPop::takeBackgrounds() {
    blurBackground = getChildAs<platform::MovieClip>("blurBackground");
    whiteBackground = getChildAs<platform::MovieClip>("whiteBackground");
    if (blurBackground) blurPlace = {blurBackground->x(), blurBackground->y()};
    if (whiteBackground) whitePlace = {whiteBackground->x(), whiteBackground->y()};
    useWhiteBackground();
}

void BackgroundPairPop::willAppear() {
    BasePopUp::willAppear();
    for (auto [layer, place] : {std::pair{blurBackground.get(), blurPlace}, std::pair{whiteBackground.get(), whitePlace}}) {
        if (!layer) continue;
        layer->setX(place.x);
        layer->setY(place.y);
    }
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
