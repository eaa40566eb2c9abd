#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace tovinka::common {
struct Services;
}
namespace tovinka::platform {
class MovieClip;
}
namespace tovinka::scenes::MainGame::UnlockConfirmPop {
class UnlockConfirmPop;
}
namespace tovinka::scenes::MainGame::UnlockWorkingPop {
class UnlockWorkingPop;
}
namespace tovinka::scenes::MainGame::UnlockedPop {
class UnlockedPop;
}

namespace tovinka::scenes::MainGame {

class FarmStage;

// The unlock of a pasture level or a workshop from its map button: the confirmation, the
// construction (which pays and unlocks as it starts to close) and the announcement of what opened,
// with the tutorial the opening asks for.
class UnlockChain {
public:
    // The construction popup's place on the stage.
    static constexpr double UNLOCK_WORKING_X = 320;
    static constexpr double UNLOCK_WORKING_Y = 560;

    // factoryButton is the screen's clip, read when used.
    UnlockChain(const common::Services& services, FarmStage& stage,
                const std::shared_ptr<platform::MovieClip>& factoryButton);
    ~UnlockChain();
    UnlockChain(const UnlockChain&) = delete;
    UnlockChain& operator=(const UnlockChain&) = delete;

    // Stores the facility and level and shows the confirmation.
    void showUnlockConfirmPop(uint32_t facilityNo, uint32_t nextLevel);
    // Pays, unlocks and moves the camera; false (logged, nothing changed) when the selection is
    // missing or bad or the money does not cover the price.
    bool carryOutUnlock();
    // The chain's popups step while they show.
    void playLoop();
    void release();

    std::shared_ptr<UnlockConfirmPop::UnlockConfirmPop> unlockConfirmPop;
    std::shared_ptr<UnlockWorkingPop::UnlockWorkingPop> unlockWorkingPop;
    std::shared_ptr<UnlockedPop::UnlockedPop> unlockedPop;
    // The unlock being confirmed: facility number and level.
    std::optional<std::pair<uint32_t, uint32_t>> selectedUnlockFacility;

private:
    void unlockConfirmPopClosed();
    void unlockWorkingPopClosed();
    void unlockedPopClosed();

    const common::Services& services;
    FarmStage& stage;
    const std::shared_ptr<platform::MovieClip>& factoryButton;
    // The last construction was paid for: its result shows.
    bool unlockPaid = false;
};

}  // namespace tovinka::scenes::MainGame
