#pragma once

#include <memory>
#include <string>

namespace tovinka::platform {
class DisplayObjectContainer;
class MovieClip;
}  // namespace tovinka::platform

namespace tovinka::scenes::Common {

// A named clip child of an art-made clip, looked up once when the owner is built. A missing child (or
// holder) logs a line naming the owner and gives an empty clip, so the owner can drive it regardless.
class ArtPart {
public:
    static std::shared_ptr<platform::MovieClip> clip(const platform::DisplayObjectContainer* holder,
                                                     const std::string& name, const std::string& owner);
};

}  // namespace tovinka::scenes::Common
