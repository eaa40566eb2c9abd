#pragma once

#include "data/Area.h"

namespace tovinka::data {

// The first pasture (area 1): no vehicle; its sheep reach the shed over the grid's road cells.
class FirstArea : public Area {
public:
    explicit FirstArea(FieldManager& manager);

    // The landmark parts of its two clips.
    void updateDeco() override;
};

}  // namespace tovinka::data
