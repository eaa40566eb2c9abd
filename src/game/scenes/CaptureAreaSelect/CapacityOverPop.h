#pragma once

#include <memory>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::scenes::CaptureAreaSelect {

// Tells the player that the farm holds more sheep than it has room for; its close button closes it.
class CapacityOverPop : public lib::PopUp::BasePopUp {
public:
    static constexpr const char* SYMBOL = "CapacityOverPop";

    explicit CapacityOverPop(const common::Services& services);

    void tapCloseButton();
    void dispose() override;

    std::shared_ptr<platform::MovieClip> closeButton;
};

}  // namespace tovinka::scenes::CaptureAreaSelect
