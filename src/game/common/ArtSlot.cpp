/*
 * Swaps a placed child for another object, keeping its name, x, y and depth; scale, rotation and
 * other settings are not carried over.
 */
#include "common/ArtSlot.h"

#include "platform/core/Log.h"
#include "platform/display/DisplayObjectContainer.h"

namespace tovinka::common {

bool ArtSlot::fill(platform::DisplayObjectContainer& parent, const std::string& name,
                   const std::shared_ptr<platform::DisplayObject>& replacement, const std::string& owner) {
    auto placed = parent.getChildByName(name);
    if (!placed) {
        platform::Log::write(owner + ": the art has no " + name);
        return false;
    }
    replacement->setName(name);
    replacement->setX(placed->x());
    replacement->setY(placed->y());
    // The index is read while the old child is still in place: at index 2 the replacement takes 2,
    // and removing the old child leaves the siblings' order unchanged.
    parent.addChildAt(replacement, parent.getChildIndex(placed.get()));
    parent.removeChild(placed.get());
    return true;
}

}  // namespace tovinka::common
