#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/SheepData.h"
#include "data/WoolData.h"
#include "scenes/IFMoneyAndStoneChangedCallback.h"
#include "scenes/IFRainbowStonePopCallback.h"
#include "system/SaveValue.h"

namespace tovinka {
class Pro;
}

namespace tovinka::data {

// The field's sheep and wool records as the player state counts and saves them. It restores the
// loaded records and sells the products that were inside a workshop or on the electric train; it
// does not simulate the farm.
class FieldManager : public scenes::IFMoneyAndStoneChangedCallback, public scenes::IFRainbowStonePopCallback {
public:
    // Registers with the player state for money, stone and stone-drop notices.
    explicit FieldManager(Pro& pro);
    // Unregisters, so that a rebuilt game manager leaves no stale observer behind.
    ~FieldManager() override;
    FieldManager(const FieldManager&) = delete;
    FieldManager& operator=(const FieldManager&) = delete;

    // Places the loaded sheep, recomputes the sales, then restores the loaded tokens: reusable ones
    // are dropped, products inside a workshop are sold at that workshop's price and tokens on the
    // electric train's pick-up cell at the mean workshop price.
    void initialize();
    // One frame of the field; the records stand still.
    void playLoop() {}

    // Appends a sheep and recomputes the sales.
    void addSheep(const SheepData& sheep);
    // Removes the sheep at `index` (ignored beyond the list) and recomputes the sales.
    void removeSheep(size_t index);
    // Raises a workshop to `level`, or an area with its capacity, then sends the unlock event; returns
    // the area that became unlockable, or 0.
    uint32_t unlockFacility(uint32_t facilityNo, int32_t level);

    // The save rows of the field's sheep (ten cells, without the in-field flag) and tokens.
    system::SaveList sheepSaveRows() const;
    system::SaveList woolSaveRows() const;

    void moneyAndStoneChangedCallback() override {}
    void rainbowStoneChangedCallback() override {}

    // The sheep on the field in arrival order, and the tokens on it.
    std::vector<SheepData> allSheep;
    std::vector<WoolData> allWools;
    // Whether the sheep and the token views redraw in their frame steps; the farm screen turns both
    // off while the camera shows the field too small to see them move.
    bool enableSheepAnimation = true;
    bool enableWoolAnimation = true;

private:
    Pro& pro;
};

}  // namespace tovinka::data
