#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <vector>

#include "data/FarmCapacity.h"

namespace tovinka::data {

class FieldObject;

// The objects standing on one tile, in slot order, with no upper limit. The first INLINE_SLOTS slots
// live inside the tile; more spill into a list that takes room for every sheep and token of the top
// farm the first time it is needed, so a tile where a queue forms allocates once and never again. Slots
// keep their place: a removed object leaves an empty slot that the next object added takes first.
class TileObjectList {
public:
    // A cell where a few tokens or sheep meet keeps them inline; only a queue's cell gets a list.
    static constexpr size_t INLINE_SLOTS = 6;
    static constexpr size_t SPILL_ROOM = FarmCapacity::FARM_SHEEP + FarmCapacity::TOKENS - INLINE_SLOTS;

    // Puts the object into the first empty slot, or a new one at the end.
    void add(FieldObject* object);
    // Empties the first slot holding the object; false when none does.
    bool remove(const FieldObject* object);
    // The number of slots, empty ones included.
    size_t slotCount() const { return INLINE_SLOTS + overflow.size(); }
    // The object in a slot (null for an empty one); slot < slotCount().
    FieldObject* at(size_t slot) const {
        return slot < INLINE_SLOTS ? inlineSlots[slot] : overflow[slot - INLINE_SLOTS];
    }
    // Whether the object is held.
    bool holds(const FieldObject* object) const;

    // Walks the slots in order, empty ones included; a slot can be emptied through the iterator.
    template <typename List, typename Slot>
    class SlotIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = FieldObject*;
        using difference_type = std::ptrdiff_t;
        using pointer = Slot*;
        using reference = Slot&;

        SlotIterator() = default;
        SlotIterator(List* list, size_t slot) : list(list), slot(slot) {}
        reference operator*() const { return list->walkedSlot(slot); }
        SlotIterator& operator++() {
            ++slot;
            return *this;
        }
        SlotIterator operator++(int) {
            SlotIterator before = *this;
            ++slot;
            return before;
        }
        bool operator==(const SlotIterator& other) const { return slot == other.slot; }

    private:
        List* list = nullptr;
        size_t slot = 0;
    };
    using iterator = SlotIterator<TileObjectList, FieldObject*>;
    using const_iterator = SlotIterator<const TileObjectList, FieldObject* const>;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, slotCount()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, slotCount()}; }

private:
    // A slot handed out by a walk, which may empty it.
    FieldObject*& walkedSlot(size_t slot) {
        firstFree = std::min(firstFree, slot);
        return slotRef(slot);
    }
    FieldObject* const& walkedSlot(size_t slot) const { return slotRef(slot); }
    FieldObject*& slotRef(size_t slot) {
        return slot < INLINE_SLOTS ? inlineSlots[slot] : overflow[slot - INLINE_SLOTS];
    }
    FieldObject* const& slotRef(size_t slot) const {
        return slot < INLINE_SLOTS ? inlineSlots[slot] : overflow[slot - INLINE_SLOTS];
    }

    std::array<FieldObject*, INLINE_SLOTS> inlineSlots{};
    std::vector<FieldObject*> overflow;
    // Every slot before this one is taken, so that filling a crowded tile (a restore stacking many
    // saved tokens on one cell) costs the same for each object.
    size_t firstFree = 0;
};

}  // namespace tovinka::data
