#pragma once

#include <functional>
#include <memory>

#include "lib/MoveHelper/MovingObject.h"

namespace tovinka::scenes::MixRoom {

// A spice orbiting the machine; merged into the ball it pops and reports when its pop has finished.
class SpiceObject : public lib::MoveHelper::MovingObject {
public:
    static constexpr int TYPES = 4;

    SpiceObject();

    // Shows one of the four spice types.
    void setType(int type);
    // Orbits unless merged; reports once its pop has finished.
    void playLoop(double acceleration = 1);
    void popping();
    void dispose() override;

    bool isJoined = false;
    std::function<void(SpiceObject&)> popFinishedCallback;

    const std::shared_ptr<platform::MovieClip>& pop() const { return mc; }

private:
    std::shared_ptr<platform::MovieClip> mc;
    bool reported = false;
};

}  // namespace tovinka::scenes::MixRoom
