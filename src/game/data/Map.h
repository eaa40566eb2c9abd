#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "data/Position.h"
#include "data/TileObjectList.h"

namespace tovinka::data {

class FieldObject;

// One cell of the field grid: which attribute kinds are present, the objects standing on it (held, not
// owned, any number of them), its centre in field units and its arrival hook. An object kind's bit
// stays set while any object of that kind is still listed on the cell.
class Map {
public:

    struct Point {
        int32_t x;
        int32_t y;
    };
    using ArrivedCallback = std::function<void(FieldObject* object, Map* cell)>;

    Map(int32_t v, int32_t h, int32_t x, int32_t y, uint32_t attributes = 0);

    // Sets the bits unless one is already present and, with an object, holds it in the first free
    // slot (a tile has room for every object); the answer is false only when a bit was present.
    bool add(uint32_t attribute, FieldObject* object = nullptr);
    // With an object: nothing when the object is not listed (false); else empties its slot. Then clears
    // those of the bits that no object still listed carries. True when one of the bits was set (and,
    // with an object, it was listed).
    bool remove(uint32_t attributes, FieldObject* object = nullptr);
    // Whether the cell shares at least one bit with the argument.
    bool contains(uint32_t attributes) const { return (this->attributes & attributes) != 0; }
    // Whether every bit of the argument is present.
    bool containsAll(uint32_t attributes) const { return (this->attributes & attributes) == attributes; }
    // The first held object, in slot order, whose own attribute equals the argument; null when none.
    FieldObject* getObject(uint32_t attribute) const;
    bool samePosition(const Map& cell) const { return position.equal(cell.position); }
    // Calls the arrival hook, when one is set.
    void arrived(FieldObject* object);

    uint32_t attributes;
    Position position;
    Point point;
    TileObjectList objects;
    ArrivedCallback arrivedCallback;
};

}  // namespace tovinka::data
