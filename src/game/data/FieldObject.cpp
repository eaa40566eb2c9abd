/*
 * Keeps three things about an object in step: its current cell, its registration there and its x
 * and y. Construction only sets the position, and addToMap must follow before the cell knows the
 * object. Without a cell, registering and unregistering do nothing.
 */
#include "data/FieldObject.h"

#include "data/FieldManager.h"
#include "data/Map.h"
#include "platform/core/Log.h"
#include "utilities/RandomUtils.h"
#include "utilities/Utility.h"

namespace tovinka::data {

FieldObject::FieldObject(FieldManager& manager, uint32_t attribute, Map* map)
    : map(map),
      attribute(attribute),
      manager(manager),
      name(std::to_string(attribute) + "_" +
           utilities::Utility::numberPaddingZero(static_cast<uint32_t>(utilities::RandomUtils::range(0, 99)),
                                                 3) +
           utilities::Utility::numberPaddingZero(static_cast<uint32_t>(utilities::RandomUtils::range(0, 9)),
                                                 2)) {
    placeOnMap();
}

void FieldObject::addToMap() {
    if (map) map->add(attribute, this);
}

void FieldObject::removeFromMap() {
    if (map) map->remove(attribute, this);
}

void FieldObject::moveMap(Map& newMap) {
    // Unregistering has to come while map still names the old cell; after the switch it would
    // address the new one and leave the old entry behind. The call is virtual, so a subclass's own
    // removal runs on each move too.
    removeFromMap();
    map = &newMap;
    addToMap();
    placeOnMap();
}

int32_t FieldObject::v() const {
    return map ? map->position.v : -1;
}

int32_t FieldObject::h() const {
    return map ? map->position.h : -1;
}

void FieldObject::dispose() {
    if (disposed) return;
    disposed = true;
    platform::Log::write("FieldObject.dispose " + name);
}

void FieldObject::placeOnMap() {
    if (!map) return;
    x = map->point.x;
    y = map->point.y;
}

}  // namespace tovinka::data
