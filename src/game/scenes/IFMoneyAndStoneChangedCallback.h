#pragma once

namespace tovinka::scenes {

// Hears that the money or the rainbow stones held changed.
class IFMoneyAndStoneChangedCallback {
public:
    virtual ~IFMoneyAndStoneChangedCallback() = default;
    virtual void moneyAndStoneChangedCallback() = 0;
};

}  // namespace tovinka::scenes
