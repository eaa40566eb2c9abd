/*
 * Forwards disposal to a DisposeBag and supplies the dynamic class name for its log lines; clips
 * that receive events are treated too.
 */
#include "common/BaseClass.h"

#include "common/TypeName.h"
#include "platform/core/Log.h"

namespace tovinka::common {

void BaseClass::dispose() {
    const std::string name = TypeName::of(typeid(*this));
    platform::Log::write(name + ".dispose()");
    bag.dispose(name, DisposeBag::Receivers::Treated);
}

void BaseClass::disposeObjects(std::vector<DisposeBagEntry>& objects) {
    DisposeBag::disposeObjects(TypeName::of(typeid(*this)), objects, DisposeBag::Receivers::Treated);
}

void BaseClass::stopAllClipsWithChildren(platform::MovieClip* mc, bool gotoFirstFrame) {
    DisposeBag::stopAllClipsWithChildren(mc, gotoFirstFrame);
}

void BaseClass::addToDisposeBag(std::initializer_list<DisposeBagEntry> objects) {
    // Called from a constructor, typeid gives the class whose constructor is running, not the
    // final subclass.
    bag.add(TypeName::of(typeid(*this)), objects);
}

}  // namespace tovinka::common
