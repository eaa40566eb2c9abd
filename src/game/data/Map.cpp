/*
 * Keeps a cell's attribute bits in step with the objects listed on it, so that one object leaving
 * does not wipe a kind another still carries.
 */
#include "data/Map.h"

#include <utility>

#include "data/FieldObject.h"

namespace tovinka::data {

Map::Map(int32_t v, int32_t h, int32_t x, int32_t y, uint32_t attributes)
    : attributes(attributes), position(v, h), point{x, y} {}

bool Map::add(uint32_t attribute, FieldObject* object) {
    const bool bitsSet = !contains(attribute);
    if (bitsSet) attributes |= attribute;
    // Listed even when the bit was already there, so that remove() can count a second object of
    // the same kind.
    if (object) objects.add(object);
    return bitsSet;
}

bool Map::remove(uint32_t attributes, FieldObject* object) {
    // An object that is not listed here does not own the cell's bit: another one set it.
    if (object && !objects.remove(object)) return false;
    const bool wasSet = contains(attributes);
    uint32_t keep = 0;
    for (const FieldObject* held : std::as_const(objects)) {
        if (held) keep |= held->attribute;
    }
    // If 6 is removed while a listed object carries 2, only 4 is cleared.
    this->attributes &= ~(attributes & ~keep);
    return wasSet;
}

FieldObject* Map::getObject(uint32_t attribute) const {
    for (FieldObject* object : objects) {
        if (object && object->attribute == attribute) return object;
    }
    return nullptr;
}

void Map::arrived(FieldObject* object) {
    if (arrivedCallback) arrivedCallback(object, this);
}

}  // namespace tovinka::data
