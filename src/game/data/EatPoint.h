#pragma once

#include "data/FieldObject.h"
#include "data/Map.h"

namespace tovinka::data {

class Grass;

// An eating spot beside a grown tuft: while active, its cell carries EAT and the spot's arrival hook.
class EatPoint : public FieldObject {
public:
    // A spot on that cell, not registered yet.
    EatPoint(FieldManager& manager, Map& tile);

    // Stores the tuft and the arrival hook to install.
    void initialize(Grass& grass, Map::ArrivedCallback arrivedCallback);
    // Registers on the cell and installs the hook as the cell's arrival hook.
    void addToMapWithCallback();
    // Unregisters and clears the cell's arrival hook; nothing for an inactive spot, so that a hook
    // installed since by another spot of the cell stays.
    void removeFromMapWithCallback();
    // Drops the tuft and the hook.
    void dispose() override;

    Grass* grass = nullptr;
    Map::ArrivedCallback arrivedCallback;
    bool isActive = false;
};

}  // namespace tovinka::data
