#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "common/DisposeBag.h"
#include "interfaces/IFDisposable.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"

namespace tovinka::common {

// The base of the game's own animated clips: a dispose bag, pointer-input switches, a group of
// registered buttons and the stage position of the origin. Subclasses get their timeline with
// ArtLibrary::buildInto and override dispose to drop their own handlers before calling this one.
class ClipCommon : public platform::MovieClip, public interfaces::IFDisposable {
public:
    // The button list is the bag's first entry.
    ClipCommon();

    // The stage coordinates of the local origin.
    platform::Point globalPoint() const;
    // The object accepts pointer input; with withChildren its children do too.
    void enableTap(bool withChildren = true);
    // The object stops accepting pointer input; with withChildren its children stop too.
    void disableTap(bool withChildren = true);
    // Appends the buttons in order; nothing is ever removed.
    void registerButtons(const std::vector<std::shared_ptr<platform::MovieClip>>& buttons);
    // Every registered button (null ones skipped) accepts pointer input, its children too.
    void enableButtons();
    // Every registered button (null ones skipped) stops accepting pointer input, its children too.
    void disableButtons();
    // Works through the bag, then removes every child (the children are not disposed by that).
    void dispose() override;
    // The bag rule applied to a given list.
    void disposeObjects(std::vector<DisposeBagEntry>& objects);
    // Stops mc and every clip below it; with gotoFirstFrame the direct child clips rewind.
    void stopAllClipsWithChildren(platform::MovieClip* mc, bool gotoFirstFrame = false);
    // Stops mc and every clip below it, hides it and removes its children; it stays in its parent.
    void removeChildDontRevive(platform::MovieClip* mc);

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
    std::vector<std::shared_ptr<platform::MovieClip>> buttons;
    DisposeBag bag;
    platform::Point centerPoint;
};

}  // namespace tovinka::common
