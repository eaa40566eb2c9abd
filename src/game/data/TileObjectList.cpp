#include "data/TileObjectList.h"

#include <algorithm>

namespace tovinka::data {

void TileObjectList::add(FieldObject* object) {
    for (auto& slot : inlineSlots) {
        if (!slot) {
            slot = object;
            return;
        }
    }
    for (auto& slot : overflow) {
        if (!slot) {
            slot = object;
            return;
        }
    }
    overflow.push_back(object);
}

bool TileObjectList::remove(const FieldObject* object) {
    if (!object) return false;
    for (auto& slot : inlineSlots) {
        if (slot == object) {
            slot = nullptr;
            return true;
        }
    }
    for (auto& slot : overflow) {
        if (slot == object) {
            slot = nullptr;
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
