/*
 * Keeps the ordered child list and, with it, the parent pointers, stage pointers and playing clip
 * counts of the subtree. Adding and removing funnel into addChildAt() and removeChildAt(), and
 * detach() does the bare unlinking without events. Added events go out after the child is in
 * place, removed events before it is taken out. Listeners may change the tree during either, so
 * indices and parents are read again afterwards. The list of playing children is a cache, dropped
 * on changes and rebuilt on demand.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/Stage.h"

namespace tovinka::platform {
namespace {

void collectSubtree(const std::shared_ptr<DisplayObject>& node,
                    std::vector<std::shared_ptr<DisplayObject>>& out) {
    // Shared copies keep the nodes alive and the walk stable while listeners add or remove
    // objects.
    out.push_back(node);
    if (!node->isContainer()) return;
    for (const auto& child : static_cast<DisplayObjectContainer&>(*node).children())
        collectSubtree(child, out);
}

bool subtreeListensFor(const DisplayObject& node, const std::string& type) {
    if (node.hasEventListener(type)) return true;
    if (!node.isContainer()) return false;
    for (const auto& child : static_cast<const DisplayObjectContainer&>(node).children()) {
        if (subtreeListensFor(*child, type)) return true;
    }
    return false;
}

// Sends a stage event to each node of the subtree that is still on `stage` when its turn comes.
void notifySubtree(const std::shared_ptr<DisplayObject>& root, const std::string& type, Stage* stage) {
    // Spares the copy of a whole subtree when no node in it listens.
    if (!subtreeListensFor(*root, type)) return;
    std::vector<std::shared_ptr<DisplayObject>> nodes;
    collectSubtree(root, nodes);
    for (const auto& node : nodes) {
        // An earlier listener may have taken this node off the stage or removed its listener.
        if (node->stage() != stage || !node->hasEventListener(type)) continue;
        Event event(type);
        node->dispatchEvent(event);
    }
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    for (const auto& child : children_) {
        // Children held elsewhere outlive the container, so their plain pointers to it and to the
        // stage are cleared. No removal events are sent here.
        child->parent_ = nullptr;
        child->setStageRecursive(nullptr);
    }
    // Let go of them while this is still a container.
    children_.clear();
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child,
                                                                  int index) {
    if (!child) {
        Log::write("DisplayObjectContainer.addChildAt: null child ignored");
        return nullptr;
    }
    // A cycle would make the parent walks endless and let the shared pointers keep each other
    // alive.
    if (child.get() == this ||
        (child->isContainer() && static_cast<DisplayObjectContainer&>(*child).contains(this))) {
        Log::warning("DisplayObjectContainer.addChildAt: a container cannot be added inside itself");
        return nullptr;
    }
    if (child->kind() == Kind::Stage) {
        Log::warning("DisplayObjectContainer.addChildAt: the stage cannot be a child");
        return nullptr;
    }
    // Already here: only the order changes and no stage events are sent. The count includes the
    // child itself, so addChild() ends up at the last index.
    if (child->parent_ == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child;
    }
    // A full removal, so a child that is on the stage gets its removal events before it moves.
    if (child->parent_) child->parent_->removeChild(child.get());
    // A removal listener may have put the child somewhere else; take it from there without events.
    if (child->parent_) {
        auto* other = child->parent_;
        other->detach(static_cast<size_t>(other->getChildIndex(child.get())));
    }
    // Clamped only now, because removal listeners may have changed the number of children.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    if (child->playingClips_) {
        addPlayingClips(child->playingClips_);
        // addPlayingClips() drops lists only in the parents of nodes whose count changed state, so
        // this container's own list has to be dropped here.
        forgetPlayingChildren();
    }
    touch();
    if (stage()) {
        child->setStageRecursive(stage());
        // Sent last, when parent, stage and counts are all set. A listener may already move the
        // child again, so on return it need not be here.
        notifySubtree(child, Event::ADDED_TO_STAGE, stage());
    }
    return child;
}

void DisplayObjectContainer::detach(size_t index) {
    // This copy keeps the child alive after the erase.
    auto child = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    if (child->playingClips_) {
        // A child with 3 playing clips takes 3 off this container and each ancestor.
        addPlayingClips(-child->playingClips_);
        forgetPlayingChildren();
    }
    if (child->stage_) child->setStageRecursive(nullptr);
    touch();
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int index = getChildIndex(child);
    if (index < 0) {
        Log::write("DisplayObjectContainer.removeChild: the object is not a child");
        return nullptr;
    }
    return removeChildAt(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        Log::write("DisplayObjectContainer.removeChildAt: index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    auto child = children_[static_cast<size_t>(index)];
    // If a listener removes the same child during the event, the flag sends that inner call
    // straight to detach(), without a second round of events.
    if (child->stage_ && !child->leavingStage_) {
        // Listeners see the object still in place; one of them may remove or move it meanwhile.
        child->leavingStage_ = true;
        notifySubtree(child, Event::REMOVED_FROM_STAGE, child->stage_);
        child->leavingStage_ = false;
        // A listener has already removed or moved it, so there is nothing left to detach.
        if (child->parent_ != this) return child;
        // Siblings may have come or gone during the events.
        index = getChildIndex(child.get());
    }
    detach(static_cast<size_t>(index));
    return child;
}

// Works from the end and checks again each round, so children added by removal listeners go too.
void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChildAt(numChildren() - 1);
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) {
        Log::write("DisplayObjectContainer.setChildIndex: the object is not a child");
        return;
    }
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == from) return;
    auto held = children_[static_cast<size_t>(from)];
    // The cached list follows child order, so a move makes it stale even though its members stay
    // the same.
    if (held->playingClips_) forgetPlayingChildren();
    children_.erase(children_.begin() + from);
    // The index is the final place: moving A to 2 in A B C D leaves B C D after the erase, then
    // gives B C A D.
    children_.insert(children_.begin() + index, std::move(held));
    touch();
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    // The parent pointer rules out strangers without a search.
    if (!child || child->parent_ != this) return -1;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children()[static_cast<size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& child : children()) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

void DisplayObjectContainer::settle() const {
    // Cleared first, so that settleChildren() can read children() without settling again.
    unsettled_ = false;
    // Reading is what makes the placement: the container is the same object, only placed late.
    const_cast<DisplayObjectContainer*>(this)->settleChildren();
}

const std::vector<std::shared_ptr<DisplayObject>>& DisplayObjectContainer::playingChildren() const {
    // Reads children_ directly, as settling never adds or removes a child. The returned list is
    // emptied by the next forgetPlayingChildren(), so a caller that changes the tree must not keep
    // iterating over it.
    if (!playingChildrenKnown_) {
        playingChildren_.clear();
        for (const auto& child : children_) {
            if (child->playingClips_ > 0) playingChildren_.push_back(child);
        }
        playingChildrenKnown_ = true;
    }
    return playingChildren_;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    // Climbs from the object, so the cost is its depth rather than the subtree's size; null gives
    // false.
    for (const DisplayObject* p = object; p; p = p->parent()) {
        if (p == this) return true;
    }
    return false;
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) {
        Log::write("DisplayObjectContainer.swapChildren: an object is not a child");
        return;
    }
    std::swap(children_[static_cast<size_t>(ia)], children_[static_cast<size_t>(ib)]);
    // Both pointers are non-null here, because getChildIndex() gives -1 for null.
    if (a->playingClips_ || b->playingClips_) forgetPlayingChildren();
    touch();
}

}  // namespace tovinka::platform
