#pragma once

#include <cstdint>
#include <memory>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::scenes::CaptureGame {

// Announces a kind obtained for the first time: rank plate, picture, name, description and the sales
// of one sheep per day, closed by its button.
class NewSheepPop : public lib::PopUp::BasePopUp {
public:
    NewSheepPop();

    // Fills the popup for kind `no`.
    void initialize(uint32_t no);
    void dispose() override;

    uint32_t sheepNo = 0;

private:
    std::shared_ptr<platform::MovieClip> closeButton;
};

}  // namespace tovinka::scenes::CaptureGame
