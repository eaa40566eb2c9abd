#pragma once

#include <array>
#include <memory>
#include <vector>

#include "common/ClipCommon.h"
#include "data/SheepData.h"
#include "platform/display/Point.h"

namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::scenes::MixRoom {

// The ball of merged sheep: up to seven of them pictured on a turning inner picture, with the edge's
// probe points and the merge radius that the machine's motion tests.
class SheepBall : public common::ClipCommon {
public:
    static constexpr int POINT_NUM = 40;
    static constexpr double EDGE_RADIUS = 70;
    static constexpr size_t MAX_PICTURES = 7;
    static constexpr std::array<double, MAX_PICTURES> HIT_TEST_RADIUS_LIST = {30, 35, 40, 45, 50, 55, 60};

    // The pictures come from the sheep kinds, which outlive the ball.
    explicit SheepBall(const data::Master::SheepMaster& sheepKinds);

    // Redraws from the list; an empty list changes nothing.
    void update(const std::vector<data::SheepData>& sheepList);
    // Turns the inner picture by movedX degrees.
    void rotate(double movedX);

    std::vector<platform::Point> hitTestPoints;
    double hitTestRadius = 0;

    const std::shared_ptr<platform::MovieClip>& picture() const { return mc; }

private:
    const data::Master::SheepMaster& sheepKinds;
    std::shared_ptr<platform::MovieClip> mc;
};

}  // namespace tovinka::scenes::MixRoom
