/*
 * Walks a slash-separated path one child name at a time, and clip() adds a type check on what
 * find() returns. Both give non-owning pointers.
 */
#include "scenes/MainGame/Field/ClipChildPath.h"

#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"

namespace tovinka::scenes::MainGame::Field {

platform::DisplayObject* ClipChildPath::find(platform::DisplayObjectContainer& root, const std::string& path,
                                             const std::string& owner) {
    platform::DisplayObjectContainer* parent = &root;
    platform::DisplayObject* found = nullptr;
    size_t begin = 0;
    // For "products/mc" the first pass takes characters 0 to 7 and sets begin to 9; the second
    // finds no slash, takes "mc" and sets begin to 12, past the size of 11, which ends the loop.
    while (begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        // parent is null when the previous child is no container, so a further step fails, while a
        // last child may be of any display type.
        found = parent ? parent->getChildByName(path.substr(begin, end - begin)).get() : nullptr;
        if (!found) {
            platform::Log::write(owner + ": the art has no child \"" + path + "\"; step skipped");
            return nullptr;
        }
        parent = dynamic_cast<platform::DisplayObjectContainer*>(found);
        begin = end + 1;
    }
    return found;
}

platform::MovieClip* ClipChildPath::clip(platform::DisplayObjectContainer& root, const std::string& path,
                                         const std::string& owner) {
    platform::DisplayObject* found = find(root, path, owner);
    if (!found) return nullptr;
    auto* mc = dynamic_cast<platform::MovieClip*>(found);
    if (!mc) platform::Log::write(owner + ": child \"" + path + "\" is not a clip; step skipped");
    return mc;
}

}  // namespace tovinka::scenes::MainGame::Field
