#pragma once

#include <cstdint>
#include <functional>

#include "interfaces/IFDisposable.h"
#include "lib/PopUp/IFPopUp.h"

namespace tovinka::scenes::MainGame::FactoryPop {

// The contract of the two upgrade popups. The owner holds the popup through this interface (the
// concrete popups are IFPopUp twice over, through the popup base and through this), sets the
// callbacks, initialises, shows it and disposes it once it has disappeared; it reads nothing back.
class IFFactoryPop : public lib::PopUp::IFPopUp, public interfaces::IFDisposable {
public:
    // (facility number, rank, grade) after an upgrade, so that the field redraws the facility.
    using UpdateCallback = std::function<void(uint32_t facilityNo, uint32_t rank, uint32_t grade)>;

    // Builds the lists from the player state.
    virtual void initialize() = 0;
    // Told after each workshop rank-up or grade-up.
    virtual void setFactoryUpdateCallback(UpdateCallback callback) = 0;
    // Told after each landmark rank-up or grade-up.
    virtual void setDecorationUpdateCallback(UpdateCallback callback) = 0;
};

}  // namespace tovinka::scenes::MainGame::FactoryPop
