#pragma once

#include <cstdint>

#include "common/ClipCommon.h"

namespace tovinka {
class Pro;
}
namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::scenes::PictureBook {

// One kind of the picture book: picture, number and name once caught, the uncaught look before.
class Cell : public common::ClipCommon {
public:
    // What was caught comes from the player state, pictures and names from the sheep kinds; both
    // outlive the cell.
    Cell(const Pro& pro, const data::Master::SheepMaster& sheepKinds);

    // Hides the cell for a kind beyond the book's highest kind.
    void initialize(uint32_t sheepNo);
    // A sheep of the kind was caught.
    bool isCaptured() const;

    uint32_t sheepNo = 0;

private:
    const Pro& pro;
    const data::Master::SheepMaster& sheepKinds;
};

}  // namespace tovinka::scenes::PictureBook
