#pragma once

namespace tovinka::scenes {

// Hears that gold capsule tickets were added or taken.
class IFGachaTicketChangedCallback {
public:
    virtual ~IFGachaTicketChangedCallback() = default;
    virtual void gachaTicketChangedCallback() = 0;
};

}  // namespace tovinka::scenes
