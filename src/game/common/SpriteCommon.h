#pragma once

#include <initializer_list>
#include <vector>

#include "common/DisposeBag.h"
#include "interfaces/IFDisposable.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

namespace tovinka::common {

// The base of the game's plain (not animated) display containers: a dispose bag, pointer-input
// switches and the stage position of the origin.
class SpriteCommon : public platform::Sprite, public interfaces::IFDisposable {
public:
    // The origin point is the bag's first entry.
    SpriteCommon();

    // The stage coordinates of the local origin.
    platform::Point globalPoint() const;
    // The object accepts pointer input; with withChildren its children do too.
    void enableTap(bool withChildren = true);
    // The object stops accepting pointer input; with withChildren its children stop too.
    void disableTap(bool withChildren = true);
    // Works through the bag, then removes every child (the children are not disposed by that).
    void dispose() override;
    // The bag rule applied to a given list.
    void disposeObjects(std::vector<DisposeBagEntry>& objects);
    // Stops mc and every clip below it; with gotoFirstFrame the direct child clips rewind.
    void stopAllClipsWithChildren(platform::MovieClip* mc, bool gotoFirstFrame = false);

protected:
    // obj and its children accept pointer input; null is ignored.
    void enableTapObject(platform::DisplayObjectContainer* obj);
    // obj and its children stop accepting pointer input; null is ignored.
    void disableTapObject(platform::DisplayObjectContainer* obj);
    // Makes obj fully transparent; it stays in the tree with its input setting. Null is ignored.
    void hideObject(platform::DisplayObject* obj);
    // Appends each entry to the dispose bag.
    void addToDisposeBag(std::initializer_list<DisposeBagEntry> objects);
    // The bag (null once disposed).
    const DisposeBag& disposeBag() const { return bag; }

private:
    DisposeBag bag;
    platform::Point centerPoint;
};

}  // namespace tovinka::common
