#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace tovinka::platform {

// A display object with an ordered list of children (index 0 is drawn first, at the back).
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // Appends the child at the front; a child that has a parent is moved. Returns the child.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // Inserts the child at the index (clamped to 0..numChildren); a child that has a parent is moved.
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Removes the child; a non-child logs a line and gives null.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    // Removes the child held by the pointer.
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<const DisplayObject>& child) {
        return removeChild(child.get());
    }
    // Removes the child at the index; an index out of range logs a line and gives null.
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes every child.
    void removeChildren();
    // Moves a child to the index (clamped); a non-child logs a line.
    void setChildIndex(const DisplayObject* child, int index);
    // Moves the child held by the pointer to the index.
    void setChildIndex(const std::shared_ptr<const DisplayObject>& child, int index) {
        setChildIndex(child.get(), index);
    }
    // The index of a child, or -1.
    int getChildIndex(const DisplayObject* child) const;
    // The index of the child held by the pointer, or -1.
    int getChildIndex(const std::shared_ptr<const DisplayObject>& child) const {
        return getChildIndex(child.get());
    }
    // The child at the index, or null when out of range.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first child with the instance name, or null.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // The first child with the instance name cast to T, or null when missing or of another type.
    template <class T>
    std::shared_ptr<T> getChildAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // The number of children.
    int numChildren() const { return static_cast<int>(children_.size()); }
    // Whether the object is this container or below it.
    bool contains(const DisplayObject* object) const;
    // Whether the object held by the pointer is this container or below it.
    bool contains(const std::shared_ptr<const DisplayObject>& object) const { return contains(object.get()); }
    // Swaps the places of two children.
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    // The children, back to front and placed: a container that leaves its children's placement until they are
    // read settles them first.
    const std::vector<std::shared_ptr<DisplayObject>>& children() const {
        if (unsettled_) settle();
        return children_;
    }
    // The children with a playing clip in their subtree, in child order: the stage's frame pass visits
    // only these, not every child of a container holding thousands.
    const std::vector<std::shared_ptr<DisplayObject>>& playingChildren() const;

    // Whether the children may take pointer input (otherwise this object takes it for them).
    bool mouseChildren() const { return mouseChildren_; }
    // Sets whether the children may take pointer input.
    void setMouseChildren(bool enabled) { mouseChildren_ = enabled; }

protected:
    explicit DisplayObjectContainer(Kind kind) : DisplayObject(kind) {}
    // For views whose per-frame look matters only to whoever draws, measures or inspects it: the
    // children's placement waits until they are next read, when settleChildren() makes it. Settling
    // places and pictures children; it never adds or removes any.
    void leaveChildrenUnsettled() { unsettled_ = true; }
    virtual void settleChildren() {}

private:
    friend class DisplayObject;
    void detach(size_t index);
    // A playing child came, went or moved: the list of playing children is made again when next asked.
    void forgetPlayingChildren() {
        playingChildrenKnown_ = false;
        playingChildren_.clear();
    }
    void settle() const;

    // Held like the children themselves, and let go whenever the list is forgotten.
    mutable std::vector<std::shared_ptr<DisplayObject>> playingChildren_;
    mutable bool playingChildrenKnown_ = false;
    mutable bool unsettled_ = false;
    bool mouseChildren_ = true;
};

}  // namespace tovinka::platform
