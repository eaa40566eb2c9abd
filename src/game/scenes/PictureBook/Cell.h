#pragma once

#include <cstdint>

#include "common/ClipCommon.h"

namespace tovinka::scenes::PictureBook {

// One kind of the picture book: picture, number and name once caught, the uncaught look before.
class Cell : public common::ClipCommon {
public:
    Cell();

    // Hides the cell for a kind beyond the book's highest kind.
    void initialize(uint32_t sheepNo);
    // A sheep of the kind was caught.
    bool isCaptured() const;

    uint32_t sheepNo = 0;
};

}  // namespace tovinka::scenes::PictureBook
