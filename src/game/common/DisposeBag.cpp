/*
 * Keeps an owner's entries in an optional vector whose empty state means the bag is finished.
 * dispose runs the shared disposeObjects rule over the entries and then resets the vector, so a
 * later dispose does nothing and a later add is only logged.
 */
#include "common/DisposeBag.h"

#include <string>

#include "interfaces/IFDisposable.h"
#include "interfaces/IFMyEventReceiver.h"
#include "platform/core/Log.h"

namespace tovinka::common {

void DisposeBag::add(std::string_view owner, std::initializer_list<DisposeBagEntry> objects) {
    if (!entries) {
        platform::Log::write(std::string(owner) + ".addToDisposeBag(): already disposed, entries not kept");
        return;
    }
    entries->insert(entries->end(), objects.begin(), objects.end());
}

void DisposeBag::dispose(std::string_view owner, Receivers receivers) {
    if (!entries) return;
    // The vector is still present during this call, so entries added by a clip's own dispose land
    // in it and are treated in the same pass.
    disposeObjects(owner, *entries, receivers);
    entries.reset();
}

void DisposeBag::disposeObjects(std::string_view owner, std::vector<DisposeBagEntry>& objects,
                                Receivers receivers) {
    platform::Log::write(std::string(owner) + ".disposeObjects()");
    // By index: a clip's dispose may append to the list being worked through.
    for (size_t k = 0; k < objects.size(); ++k) {
        if (objects[k].isNull()) continue;
        platform::MovieClip* clip = objects[k].clip();
        const bool dropped =
            clip == nullptr || (receivers == Receivers::Dropped &&
                                dynamic_cast<interfaces::IFMyEventReceiver*>(clip) != nullptr);
        if (!dropped) {
            // Holds the clip through the steps below, since its dispose may make the list
            // reallocate. An entry made from a raw pointer gives no hold, so its owner must keep
            // the clip alive.
            const std::shared_ptr<platform::MovieClip> hold = objects[k].sharedClip();
            // A clip entered twice is disposed twice, so its dispose must tolerate repetition.
            if (auto* disposable = dynamic_cast<interfaces::IFDisposable*>(clip)) disposable->dispose();
            stopAllClipsWithChildren(clip);
            clip->removeChildren();
        }
        objects[k].clear();
    }
}

void DisposeBag::stopAllClipsWithChildren(platform::MovieClip* mc, bool gotoFirstFrame) {
    if (mc == nullptr) return;
    mc->stop();
    // By index with a held child: going to a first frame runs its scripts, which may change children.
    for (int k = 0; k < mc->numChildren(); ++k) {
        // Only direct children rewind: the recursion passes false, and mc itself just stops. Clips
        // inside a plain container are not reached, because the walk enters animated clips only.
        const std::shared_ptr<platform::DisplayObject> child = mc->getChildAt(k);
        if (!child || child->kind() != platform::DisplayObject::Kind::MovieClip) continue;
        auto* childClip = static_cast<platform::MovieClip*>(child.get());
        if (gotoFirstFrame) {
            childClip->gotoAndStop(1);
        } else {
            childClip->stop();
        }
        stopAllClipsWithChildren(childClip, false);
    }
}

}  // namespace tovinka::common
