#pragma once

#include <cstdint>
#include <memory>

namespace tovinka::platform {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
}  // namespace tovinka::platform

namespace tovinka::scenes::MainGame::Field {

// The two moves the landmark rules make on the art: a landmark part at its grade frame, and a placeholder
// taken off the map for good.
class LandmarkPart {
public:
    // Shows the part on frame 1 at grade 1 or less, else frame 2; it is moved only when on another frame.
    static void showAtGrade(platform::MovieClip& part, uint32_t grade);
    // Takes the child out of owner while it is still there; a removed child never comes back. Null does
    // nothing.
    static void remove(platform::DisplayObjectContainer& owner, const std::shared_ptr<platform::DisplayObject>& child);
};

}  // namespace tovinka::scenes::MainGame::Field
