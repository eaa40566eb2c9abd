#pragma once

namespace tovinka::scenes {

// Hears that the free capsule pulls ran out (false) or were refilled (true).
class IFNormalGachaStateChangedCallback {
public:
    virtual ~IFNormalGachaStateChangedCallback() = default;
    virtual void normalGachaStateChangedCallback(bool available) = 0;
};

}  // namespace tovinka::scenes
