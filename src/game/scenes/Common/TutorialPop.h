#pragma once

#include <cstdint>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::scenes::Common {

// The scripted tutorial dialogue in its least form: it shows the scenario's first line and closes on
// a tap anywhere on it. The owner builds one per scenario, calls initialize, shows it, calls playLoop
// every frame and disposes it once it closes.
class TutorialPop : public lib::PopUp::BasePopUp {
public:
    static constexpr uint32_t FEVER = 8;

    TutorialPop();

    // Takes the scenario; call once, before showing.
    void initialize(uint32_t scenarioNo);
    void dispose() override;

    // The scenario being shown.
    uint32_t scenarioNo = 0;

private:
    void tapTextPop();

    bool disposed = false;
};

}  // namespace tovinka::scenes::Common
