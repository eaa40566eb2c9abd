#pragma once

#include <cstdint>
#include <string>

namespace tovinka {
class Pro;
}
namespace tovinka::data::Master {
class PriceMaster;
}

namespace tovinka::scenes::MainGame {

// What the farm screen's board and marks tell the player that the money can buy now.
class FarmHints {
public:
    static constexpr const char* NEW_PASTURE = "You can unlock a new pasture.";
    static constexpr const char* EXPAND = "You can expand your farm.";
    static constexpr const char* NEW_CAPTURE_AREA = "You can unlock a new roundup range.";
    static constexpr const char* NEW_WORKSHOP = "You can unlock a new workshop.";

    // The capture areas open to unlocking: 21 after the expansion tutorial, else 16.
    static uint32_t captureAreaLimit(const Pro& pro);
    // Some locked capture area's price is covered by the money.
    static bool canUnlockCaptureArea(const Pro& pro, const data::Master::PriceMaster& prices);
    // The board's message, empty when nothing can be unlocked.
    static std::string informationMessage(const Pro& pro, const data::Master::PriceMaster& prices);
};

}  // namespace tovinka::scenes::MainGame
