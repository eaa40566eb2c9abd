/*
 * Hangs a tuft's arrival hook on a map cell while the spot is active. initialize has to come
 * before addToMapWithCallback, which copies the stored hook to the cell; isActive makes a repeated
 * removal harmless.
 */
#include "data/EatPoint.h"

namespace tovinka::data {

EatPoint::EatPoint(FieldManager& manager, Map& tile) : FieldObject(manager, EAT, &tile) {}

void EatPoint::initialize(Grass& owner, Map::ArrivedCallback callback) {
    grass = &owner;
    arrivedCallback = std::move(callback);
}

void EatPoint::addToMapWithCallback() {
    addToMap();
    map->arrivedCallback = arrivedCallback;
    isActive = true;
}

void EatPoint::removeFromMapWithCallback() {
    if (!isActive) return;
    isActive = false;
    removeFromMap();
    map->arrivedCallback = nullptr;
}

void EatPoint::dispose() {
    grass = nullptr;
    arrivedCallback = nullptr;
    FieldObject::dispose();
}

}  // namespace tovinka::data
