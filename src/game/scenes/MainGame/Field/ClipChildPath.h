#pragma once

#include <string>

namespace tovinka::platform {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
}  // namespace tovinka::platform

namespace tovinka::scenes::MainGame::Field {

// Finds the child at an instance path ("products/mc") below a clip. A missing step logs a line naming
// the owner and the path, and gives null, so that the caller skips what it wanted to do.
class ClipChildPath {
public:
    static platform::DisplayObject* find(platform::DisplayObjectContainer& root, const std::string& path,
                                         const std::string& owner);
    // The same for a clip child; a child that is no clip logs a line too.
    static platform::MovieClip* clip(platform::DisplayObjectContainer& root, const std::string& path,
                                     const std::string& owner);
};

}  // namespace tovinka::scenes::MainGame::Field
