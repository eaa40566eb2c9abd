#pragma once

#include <cstdint>
#include <memory>

namespace tovinka::common {
struct Services;
}
namespace tovinka::platform {
class MovieClip;
}

namespace tovinka::scenes::MainGame {

class FarmStage;

// Announces a pasture that has become unlockable: once no popup and no video shows, the camera goes
// to it and its picture plays for 75 frames. No popup; workshops are never announced.
class NewAreaAnnouncement {
public:
    // The announcement's steps, in frames after the one before.
    static constexpr uint32_t NEW_AREA_SHOW_DELAY = 10;
    static constexpr uint32_t NEW_AREA_SOUND_DELAY = 15;
    static constexpr uint32_t NEW_AREA_HIDE_DELAY = 40;
    static constexpr uint32_t NEW_AREA_END_DELAY = 10;

    // screen is the screen's clip, read when used.
    NewAreaAnnouncement(const common::Services& services, FarmStage& stage,
                        const std::shared_ptr<platform::MovieClip>& screen);

    // The field model found a facility unlockable; a pasture waits for its announcement.
    void facilityUnlockable(uint32_t facilityNo);
    // Frame step: the waiting pasture's announcement, once nothing is in front.
    void showWaiting();
    void show(uint32_t areaNo);

    // The pasture waiting for its announcement, or -1.
    int32_t waitingAreaNo = -1;

private:
    const common::Services& services;
    FarmStage& stage;
    const std::shared_ptr<platform::MovieClip>& screen;
};

}  // namespace tovinka::scenes::MainGame
