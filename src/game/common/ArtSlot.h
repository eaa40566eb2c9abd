#pragma once

#include <memory>
#include <string>

namespace tovinka::platform {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace tovinka::platform

namespace tovinka::common {

// Puts a class-built clip where the art placed a plain one of the same name, with its placement.
class ArtSlot {
public:
    // Replaces the child named name of parent by replacement; false (logged under owner) when the
    // art has no such child, and the replacement is then left out.
    static bool fill(platform::DisplayObjectContainer& parent, const std::string& name,
                     const std::shared_ptr<platform::DisplayObject>& replacement, const std::string& owner);
};

}  // namespace tovinka::common
