/*
 * Turns a tuft's record into a flat list and back by position alone, so both directions must keep
 * the order flag, phase text, posV, posH.
 */
#include "data/GrassData.h"

#include "data/SaveRow.h"

namespace tovinka::data {

GrassData::GrassData(bool isReusable, std::string pose, uint32_t posV, uint32_t posH)
    : isReusable(isReusable), phase(std::move(pose)), posV(posV), posH(posH) {}

system::SaveList GrassData::toArray() const {
    return {isReusable, phase, posV, posH};
}

GrassData GrassData::fromArray(const system::SaveList& row) {
    const SaveRow r(row);
    return GrassData(r.boolAt(0), r.textAt(1), r.uintAt(2), r.uintAt(3));
}

}  // namespace tovinka::data
