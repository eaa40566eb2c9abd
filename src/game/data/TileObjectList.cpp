/*
 * Keeps a tile's objects in fixed slots, first in the inline array and then in the overflow list.
 * The field firstFree saves searching: add moves it up, remove moves it down, and no slot before
 * it may be empty.
 */
#include "data/TileObjectList.h"

#include <algorithm>

namespace tovinka::data {

void TileObjectList::add(FieldObject* object) {
    for (size_t slot = firstFree; slot < slotCount(); ++slot) {
        if (!slotRef(slot)) {
            slotRef(slot) = object;
            firstFree = slot + 1;
            return;
        }
    }
    // Past SPILL_ROOM the vector grows by its own rule.
    if (overflow.size() == overflow.capacity() && overflow.capacity() < SPILL_ROOM) {
        overflow.reserve(SPILL_ROOM);
    }
    overflow.push_back(object);
    firstFree = slotCount();
}

bool TileObjectList::remove(const FieldObject* object) {
    // Null would match an empty slot and count as a removal.
    if (!object) return false;
    for (size_t slot = 0; slot < slotCount(); ++slot) {
        if (slotRef(slot) == object) {
            slotRef(slot) = nullptr;
            // With slots 0 to 7 taken, removing slot 3 lowers firstFree from 8 to 3.
            firstFree = std::min(firstFree, slot);
            return true;
        }
    }
    return false;
}

bool TileObjectList::holds(const FieldObject* object) const {
    return std::find(inlineSlots.begin(), inlineSlots.end(), object) != inlineSlots.end() ||
           std::find(overflow.begin(), overflow.end(), object) != overflow.end();
}

}  // namespace tovinka::data
