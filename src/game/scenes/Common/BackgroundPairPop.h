#pragma once

#include <memory>

#include "lib/PopUp/BasePopUp.h"
#include "platform/display/Point.h"

namespace tovinka::scenes::Common {

// A popup of the reward road with two backgrounds in its art, "whiteBackground" and
// "blurBackground": the one in use is shown and handed to the presenter, the other hidden.
class BackgroundPairPop : public lib::PopUp::BasePopUp {
public:
    void useWhiteBackground();
    void useBlurBackground();
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    // The base step, then both backgrounds go back to their places in the art: the presenter shifts
    // the layer it is handed by the popup's position at every showing.
    void willAppear() override;

protected:
    // Looks both backgrounds up once the art is built, and selects the white one.
    void takeBackgrounds();

    std::shared_ptr<platform::MovieClip> blurBackground;
    std::shared_ptr<platform::MovieClip> whiteBackground;
    std::shared_ptr<platform::MovieClip> background;

private:
    platform::Point blurPlace;
    platform::Point whitePlace;
};

}  // namespace tovinka::scenes::Common
