#pragma once

#include <memory>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::scenes::Common {

// A popup of the reward road with two backgrounds in its art, "whiteBackground" and
// "blurBackground": the one in use is shown and handed to the presenter, the other hidden.
class BackgroundPairPop : public lib::PopUp::BasePopUp {
public:
    explicit BackgroundPairPop(const common::Services& services) : BasePopUp(services) {}

    void useWhiteBackground();
    void useBlurBackground();
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }

protected:
    // Looks both backgrounds up once the art is built, and selects the white one.
    void takeBackgrounds();

    std::shared_ptr<platform::MovieClip> blurBackground;
    std::shared_ptr<platform::MovieClip> whiteBackground;
    std::shared_ptr<platform::MovieClip> background;
};

}  // namespace tovinka::scenes::Common
