#pragma once

#include <cstdint>
#include <string>

#include "interfaces/IFDisposable.h"

namespace tovinka::data {

class FieldManager;
class Map;

// The base of everything that stands on a cell of the field grid. Its kind is one attribute bit, under
// which it registers on its cell.
class FieldObject : public interfaces::IFDisposable {
public:
    static constexpr uint32_t EMPTY = 0;
    static constexpr uint32_t WALL = 1;
    static constexpr uint32_t UP_ONLY = 2;
    static constexpr uint32_t DOWN_ONLY = 4;
    static constexpr uint32_t LEFT_ONLY = 8;
    static constexpr uint32_t RIGHT_ONLY = 16;
    static constexpr uint32_t GROWN_ONLY = 32;
    static constexpr uint32_t FORCE = 64;
    static constexpr uint32_t STAY = 128;
    static constexpr uint32_t FOOD = 256;
    static constexpr uint32_t WATER = 512;
    static constexpr uint32_t SHEEP = 1024;
    static constexpr uint32_t WOOL = 2048;
    static constexpr uint32_t EAT = 4096;

    // Stores the owner and the kind and makes the log label; with a cell, x and y are its centre. The
    // object is not registered on the cell.
    FieldObject(FieldManager& manager, uint32_t attribute, Map* map = nullptr);
    FieldObject(const FieldObject&) = delete;
    FieldObject& operator=(const FieldObject&) = delete;

    // Registers the object on its cell under its attribute.
    void addToMap();
    // Unregisters it from its cell.
    virtual void removeFromMap();
    // Unregisters from the current cell, makes the new one current, registers there and moves to its centre.
    virtual void moveMap(Map& newMap);
    // Row and column of the current cell (-1 without one).
    int32_t v() const;
    int32_t h() const;
    // Writes a log line once; subclasses release what they hold first.
    void dispose() override;

    // The fields read every frame come first, so that a frame touches few cache lines of each object.
    Map* map;
    double x = 0;
    double y = 0;
    uint32_t attribute;

protected:
    // Places x and y on the centre of map.
    void placeOnMap();

    bool disposed = false;
    FieldManager& manager;

public:
    // The label of log lines: attribute, "_", three random digits, two random digits.
    std::string name;
};

}  // namespace tovinka::data
