#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace tovinka::data {

class FieldObject;

// The objects standing on one tile, in slot order, with no upper limit. The first INLINE_SLOTS slots
// live inside the tile; more spill into a list that keeps its room once grown, so a busy tile settles
// without further allocation. Slots keep their place: a removed object leaves an empty slot that the
// next object added takes first.
class TileObjectList {
public:
    static constexpr size_t INLINE_SLOTS = 4;

    // Puts the object into the first empty slot, or a new one at the end.
    void add(FieldObject* object);
    // Empties the first slot holding the object; false when none does.
    bool remove(const FieldObject* object);
    // The number of slots, empty ones included.
    size_t slotCount() const { return INLINE_SLOTS + overflow.size(); }
    // The object in a slot (null for an empty one); slot < slotCount().
    FieldObject* at(size_t slot) const { return slot < INLINE_SLOTS ? inlineSlots[slot] : overflow[slot - INLINE_SLOTS]; }
    // Whether the object is held.
    bool holds(const FieldObject* object) const;

private:
    std::array<FieldObject*, INLINE_SLOTS> inlineSlots{};
    std::vector<FieldObject*> overflow;
};

}  // namespace tovinka::data
