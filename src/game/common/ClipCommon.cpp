/*
 * Combines input switches, a button group and a dispose bag for animated clips. Subclasses fill
 * the bag and the button list; dispose works through the bag first and then detaches the remaining
 * children.
 */
#include "common/ClipCommon.h"

#include "common/TypeName.h"
#include "platform/core/Log.h"

namespace tovinka::common {

ClipCommon::ClipCommon() {
    // The entry points to the vector, which is no clip, so the bag merely clears it. Registered
    // buttons that need disposal must be added to the bag themselves.
    bag.add("ClipCommon", {&buttons});
}

platform::Point ClipCommon::globalPoint() const {
    return localToGlobal(centerPoint);
}

void ClipCommon::enableTap(bool withChildren) {
    setMouseEnabled(true);
    if (withChildren) setMouseChildren(true);
}

void ClipCommon::disableTap(bool withChildren) {
    // With withChildren false the children setting stays as it was.
    setMouseEnabled(false);
    if (withChildren) setMouseChildren(false);
}

void ClipCommon::registerButtons(const std::vector<std::shared_ptr<platform::MovieClip>>& newButtons) {
    buttons.insert(buttons.end(), newButtons.begin(), newButtons.end());
}

void ClipCommon::enableButtons() {
    for (const auto& button : buttons) enableTapObject(button.get());
}

void ClipCommon::disableButtons() {
    for (const auto& button : buttons) disableTapObject(button.get());
}

// The clip must be held by a shared_ptr, since shared_from_this throws otherwise; that rules out
// calls from a constructor or destructor. A second call finds the bag null but still removes
// children added since.
void ClipCommon::dispose() {
    const std::string name = TypeName::of(typeid(*this));
    platform::Log::write(name + ".dispose()");
    // A bag entry's dispose may drop the last outside reference to this clip.
    const auto self = shared_from_this();
    // Event-receiving clips in the bag are only dropped here, neither disposed nor stopped.
    bag.dispose(name, DisposeBag::Receivers::Dropped);
    removeChildren();
}

void ClipCommon::disposeObjects(std::vector<DisposeBagEntry>& objects) {
    DisposeBag::disposeObjects(TypeName::of(typeid(*this)), objects, DisposeBag::Receivers::Dropped);
}

void ClipCommon::stopAllClipsWithChildren(platform::MovieClip* mc, bool gotoFirstFrame) {
    DisposeBag::stopAllClipsWithChildren(mc, gotoFirstFrame);
}

void ClipCommon::removeChildDontRevive(platform::MovieClip* mc) {
    if (mc == nullptr) return;
    // The stop comes first because it reaches the inner clips through the child list, which
    // removeChildren empties.
    DisposeBag::stopAllClipsWithChildren(mc);
    mc->setVisible(false);
    mc->removeChildren();
}

void ClipCommon::enableTapObject(platform::DisplayObjectContainer* obj) {
    if (obj == nullptr) return;
    obj->setMouseEnabled(true);
    obj->setMouseChildren(true);
}

void ClipCommon::disableTapObject(platform::DisplayObjectContainer* obj) {
    if (obj == nullptr) return;
    obj->setMouseEnabled(false);
    obj->setMouseChildren(false);
}

void ClipCommon::hideObject(platform::DisplayObject* obj) {
    if (obj != nullptr) obj->setAlpha(0);
}

void ClipCommon::addToDisposeBag(std::initializer_list<DisposeBagEntry> objects) {
    bag.add(TypeName::of(typeid(*this)), objects);
}

}  // namespace tovinka::common
