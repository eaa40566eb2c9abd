#pragma once

namespace tovinka::scenes {

// Hears that the farm's sales figures were recomputed.
class IFSalesPerDayChangedCallback {
public:
    virtual ~IFSalesPerDayChangedCallback() = default;
    virtual void salesPerDayChangedCallback() = 0;
};

}  // namespace tovinka::scenes
