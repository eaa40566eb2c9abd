#pragma once

namespace tovinka::scenes {

// Hears each tick of the game manager's one-second timer.
class IFEverySecCallback {
public:
    virtual ~IFEverySecCallback() = default;
    virtual void everySecCallback() = 0;
};

}  // namespace tovinka::scenes
