/*
 * Gives the game's plain containers one teardown path and switches for pointer input. Subclasses
 * register what they own through addToDisposeBag(), and dispose() works through that bag before it
 * empties the child list.
 */
#include "common/SpriteCommon.h"

#include "common/TypeName.h"
#include "platform/core/Log.h"

namespace tovinka::common {

SpriteCommon::SpriteCommon() {
    bag.add("SpriteCommon", {&centerPoint});
}

platform::Point SpriteCommon::globalPoint() const {
    return localToGlobal(centerPoint);
}

void SpriteCommon::enableTap(bool withChildren) {
    setMouseEnabled(true);
    // With withChildren false the children's switch keeps its last value: enableTap(false) after
    // disableTap() leaves the children off.
    if (withChildren) setMouseChildren(true);
}

void SpriteCommon::disableTap(bool withChildren) {
    setMouseEnabled(false);
    if (withChildren) setMouseChildren(false);
}

void SpriteCommon::dispose() {
    // typeid on *this gives the dynamic class, so a subclass is logged under its own name. The
    // sprite must already be held by a shared_ptr here, since shared_from_this() below needs one.
    const std::string name = TypeName::of(typeid(*this));
    platform::Log::write(name + ".dispose()");
    // A bag entry's dispose may drop the last outside reference to this sprite.
    const auto self = shared_from_this();
    bag.dispose(name, DisposeBag::Receivers::Dropped);
    removeChildren();
}

void SpriteCommon::disposeObjects(std::vector<DisposeBagEntry>& objects) {
    DisposeBag::disposeObjects(TypeName::of(typeid(*this)), objects, DisposeBag::Receivers::Dropped);
}

void SpriteCommon::stopAllClipsWithChildren(platform::MovieClip* mc, bool gotoFirstFrame) {
    DisposeBag::stopAllClipsWithChildren(mc, gotoFirstFrame);
}

void SpriteCommon::enableTapObject(platform::DisplayObjectContainer* obj) {
    if (obj == nullptr) return;
    obj->setMouseEnabled(true);
    obj->setMouseChildren(true);
}

void SpriteCommon::disableTapObject(platform::DisplayObjectContainer* obj) {
    if (obj == nullptr) return;
    obj->setMouseEnabled(false);
    obj->setMouseChildren(false);
}

void SpriteCommon::hideObject(platform::DisplayObject* obj) {
    if (obj != nullptr) obj->setAlpha(0);
}

void SpriteCommon::addToDisposeBag(std::initializer_list<DisposeBagEntry> objects) {
    bag.add(TypeName::of(typeid(*this)), objects);
}

}  // namespace tovinka::common
