#pragma once

#include <cstdint>
#include <memory>

#include "lib/PopUp/BasePopUp.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::Gacha {

// Shows a landmark drawn again and the money the draw paid for it instead. Its art is laid out on
// the stage: the origin is the stage's top left.
class DuplicateDecorationPop : public lib::PopUp::BasePopUp {
public:
    // The stage's centre line, on which the name is centred.
    static constexpr double NAME_CENTRE_X = 320;

    explicit DuplicateDecorationPop(const common::Services& services);

    // Before every showing: the landmark's name and picture and the amount paid.
    void initialize(uint32_t decoNo);
    void didAppear() override;
    void playLoop() override;
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

private:
    lib::delay::DelayProvider delays;
    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<platform::MovieClip> icon;
    std::shared_ptr<platform::MovieClip> decoNameLabel;
    platform::TextField* decoNameText = nullptr;
    platform::TextField* priceText = nullptr;
};

}  // namespace tovinka::scenes::Gacha
