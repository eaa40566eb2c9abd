/*
 * Finds a named clip under a holder and never returns null. Each failed lookup makes a new empty
 * clip that is not added to the holder, so driving it changes nothing on the screen.
 */
#include "scenes/Common/ArtPart.h"

#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"

namespace tovinka::scenes::Common {

std::shared_ptr<platform::MovieClip> ArtPart::clip(const platform::DisplayObjectContainer* holder,
                                                   const std::string& name, const std::string& owner) {
    auto found = holder ? holder->getChildAs<platform::MovieClip>(name) : nullptr;
    if (found) return found;
    platform::Log::write(owner + ": no child \"" + name + "\"; an empty clip stands in");
    return std::make_shared<platform::MovieClip>();
}

}  // namespace tovinka::scenes::Common
