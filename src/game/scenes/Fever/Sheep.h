#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "common/ClipCommon.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::scenes::Fever {

// A sheep of the fever meadow: kind, pose, facing, shearing step, hop and flight. The scene moves it
// along x; this clip animates it in place, stepping the picture's pose labels itself.
class Sheep : public common::ClipCommon {
public:
    static constexpr const char* POSE_STAY = "stay";
    static constexpr const char* POSE_WALK = "walk";
    static constexpr const char* POSE_RUN = "run";
    static constexpr const char* POSE_JUMP = "jump";
    static constexpr const char* POSE_FLY = "fly";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* LEFT = "left";

    static constexpr uint32_t SHEARING_INTERVAL = 10;
    static constexpr uint32_t SHEARING_STEPS = 3;
    static constexpr size_t TABLE_LENGTH = 18;
    static constexpr double DASH_EFFECT_X = 40;
    static const std::array<double, TABLE_LENGTH> JUMP_Y;
    static const std::array<double, TABLE_LENGTH> FLY_Y;
    static const std::array<double, TABLE_LENGTH> FLY_ROTATION;

    // The kinds' varieties come from the sheep table, which outlives the sheep.
    explicit Sheep(const data::Master::SheepMaster& sheepMaster);

    // Makes the sheep new as the kind: unshorn, upright, walking.
    void initialize(uint32_t level);
    // The variety code of the sheep's kind (0 to 3).
    const std::string& variety() const;
    const std::string& pose() const { return currentPose; }
    bool canShearing() const { return shearingInterval == 0 && !isFinishedShearing; }
    void shearing();
    void playLoop();
    // Faces the direction, or turns round when it is empty.
    void turn(const std::string& to = "");
    void stay();
    void walk();
    void run();
    void jump();
    void fly();
    void showDashEffect();
    void hideDashEffect();
    void dispose() override;

    // The picture clip and the dash effect (tests read their state).
    const std::shared_ptr<platform::MovieClip>& picture() const { return mc; }
    const std::shared_ptr<platform::MovieClip>& dash() const { return dashEffect; }

    uint32_t level = 1;
    uint32_t shearingStep = 0;
    bool isFinishedShearing = false;
    bool isSuspend = false;
    bool isMoving = false;
    bool isDash = false;
    bool isJumping = false;
    std::string direction = RIGHT;
    uint32_t shearingInterval = 0;
    size_t jumpYIndex = 0;
    size_t flyYIndex = 0;

private:
    void setPose(const char* pose, const char* label);
    void picturePlayLoop();

    const data::Master::SheepMaster& sheepMaster;
    std::string currentPose;
    std::string poseLabel;
    lib::delay::DelayProvider delays;
    std::shared_ptr<platform::MovieClip> mc;
    std::shared_ptr<platform::MovieClip> dashEffect;
};

}  // namespace tovinka::scenes::Fever
