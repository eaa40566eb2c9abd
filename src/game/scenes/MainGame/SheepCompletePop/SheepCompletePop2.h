#pragma once

#include <memory>

#include "scenes/MainGame/SheepCompletePop/SheepCompletePop.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::MainGame::SheepCompletePop {

// The second ending: every kind caught and every landmark graded up, with the day it was reached.
class SheepCompletePop2 : public SheepCompletePop {
public:
    static constexpr const char* DATE_PATTERN = "yyyy/MM/dd";

    // Writes the day on which it is made.
    explicit SheepCompletePop2(const common::Services& services);

    std::shared_ptr<platform::TextField> dateText;
};

}  // namespace tovinka::scenes::MainGame::SheepCompletePop
