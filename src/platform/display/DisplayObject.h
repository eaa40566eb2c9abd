#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/ColorTransform.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rect.h"

namespace tovinka::platform {

class DisplayObjectContainer;
class Stage;

// A node of the display tree. Held by std::shared_ptr; the parent owns its children and a child knows
// its parent by a plain pointer that removal clears.
class DisplayObject : public EventDispatcher {
public:
    // What a node draws, so the renderer and hit tests need no casts.
    enum class Kind { Shape, Sprite, MovieClip, Bitmap, TextField, Stage };

    ~DisplayObject() override;

    // This object as a shared pointer (null when it is not owned by one).
    std::shared_ptr<DisplayObject> shared_from_this();
    // This object as a weak pointer.
    std::weak_ptr<DisplayObject> weak_from_this();
    // What the node is.
    Kind kind() const { return kind_; }
    // Whether the node is a DisplayObjectContainer.
    bool isContainer() const {
        return kind_ == Kind::Sprite || kind_ == Kind::MovieClip || kind_ == Kind::Stage;
    }

    // Horizontal position in the parent.
    double x() const { return x_; }
    // Sets the horizontal position in the parent.
    void setX(double x);
    // Vertical position in the parent.
    double y() const { return y_; }
    // Sets the vertical position in the parent.
    void setY(double y);
    // Horizontal scale factor.
    double scaleX() const { return scaleX_; }
    // Sets the horizontal scale factor.
    void setScaleX(double s);
    // Vertical scale factor.
    double scaleY() const { return scaleY_; }
    // Sets the vertical scale factor.
    void setScaleY(double s);
    // Rotation in degrees, clockwise, normalised to -180..180.
    double rotation() const { return rotation_; }
    // Sets the rotation in degrees.
    void setRotation(double degrees);
    // Opacity 0..1 (kept as set; drawing clamps).
    double alpha() const { return colorTransform_.alphaMultiplier; }
    // Sets the opacity.
    void setAlpha(double a);
    // Whether the object and its subtree are drawn and take input.
    bool visible() const { return visible_; }
    // Shows or hides the object and its subtree.
    void setVisible(bool v);
    // The instance name (empty when none).
    const std::string& name() const { return name_; }
    // Sets the instance name.
    void setName(std::string name) { name_ = std::move(name); }
    // The parent container, null when not in a tree.
    DisplayObjectContainer* parent() const { return parent_; }
    // The stage when the object is on its display list, else null.
    Stage* stage() const { return stage_; }

    // The colour adjustment of this object (its alpha multiplier is alpha()).
    const ColorTransform& colorTransform() const { return colorTransform_; }
    // Sets the colour adjustment.
    void setColorTransform(const ColorTransform& ct);

    // Whether the object itself takes pointer input.
    bool mouseEnabled() const { return mouseEnabled_; }
    // Sets whether the object itself takes pointer input.
    void setMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }
    // Whether the object is a modal cover: while it is drawn, it covers the whole window and nothing
    // behind it may take a tap (the screen checks hold it to that).
    bool modalCover() const { return modalCover_; }
    // Marks the object as a modal cover.
    void setModalCover(bool cover) { modalCover_ = cover; }

    // The transform into the parent's space (position, scale, rotation).
    const Matrix& transformMatrix() const {
        if (matrixDirty_) updateMatrix();
        return matrix_;
    }
    // Replaces position, scale and rotation by those of the matrix (shear is dropped).
    void setTransformMatrix(const Matrix& m);
    // The transform from this object's content space to the stage (or the root of its tree).
    Matrix concatenatedMatrix() const;
    // A local point in stage coordinates.
    Point localToGlobal(Point local) const;
    // A stage point in local coordinates.
    Point globalToLocal(Point global) const;
    // The bounds of the object and its subtree in the target's space (null: its own space).
    Rect getBounds(const DisplayObject* targetSpace) const;
    // Width of the bounds in the parent's space.
    double width() const;
    // Scales the object so that width() becomes the value (no effect when the content has no width).
    virtual void setWidth(double w);
    // Height of the bounds in the parent's space.
    double height() const;
    // Scales the object so that height() becomes the value (no effect when the content has no height).
    virtual void setHeight(double h);
    // Whether the stage point hits the drawn shapes (shapeFlag) or the stage-space bounds of the subtree.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Whether the stage-space bounds of both objects overlap.
    bool hitTestObject(const DisplayObject& other) const;

    // The object whose drawn shapes clip this one, or null.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    // Sets the clipping mask; the mask itself is then not drawn on its own.
    void setMask(std::shared_ptr<DisplayObject> mask);
    // The object this one masks, or null.
    DisplayObject* maskedObject() const { return maskOwner_; }
    // The visible window of the content in local space; the content is shifted so its corner is at 0,0.
    const std::optional<Rect>& scrollRect() const { return scrollRect_; }
    // Sets or clears the visible window.
    void setScrollRect(std::optional<Rect> rect);
    // Whether the object has no mask, masks nothing and has no scroll rectangle: drawn as itself, as
    // nearly every object is.
    bool drawnPlainly() const { return drawnPlainly_; }
    // Whether the colour transform changes nothing.
    bool hasPlainColor() const { return plainColor_; }

    // Whether the local point (content space) hits what this object itself draws (children not included).
    virtual bool hitTestOwnContent(Point local, bool shapeFlag) const { return false; }
    // The bounds of what this object itself draws, in its content space (children not included).
    virtual Rect ownContentBounds() const { return {}; }
    // A counter bumped whenever anything of the object changes that affects drawing (caches, tests).
    std::uint64_t renderVersion() const { return renderVersion_; }
    // How many playing clips are in this subtree, the object included (the frame pass skips idle ones).
    int playingClips() const { return playingClips_; }

protected:
    explicit DisplayObject(Kind kind) : kind_(kind) {}
    // Marks the object as changed for caches.
    void touch();
    // Adds to the count of playing clips of this object and its ancestors.
    void addPlayingClips(int delta);
    void collectAncestors(std::vector<PathEntry>& out) const override;
    const EventDispatcher* eventParent() const override;
    void prepareForListener(Event& event) override;

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    void setStageRecursive(Stage* stage);
    void updateMatrix() const;
    // Keeps drawnPlainly() in step with the mask and scroll rectangle.
    void updateDrawnPlainly();

    // What drawing reads of every node comes first and side by side: a walk over thousands of objects
    // scattered in memory then waits for one or two cache lines of each, not for five. The children
    // belong to DisplayObjectContainer (leaves keep theirs empty) and are held here for the same reason.
    Kind kind_;
    bool visible_ = true;
    mutable bool matrixDirty_ = false;
    bool drawnPlainly_ = true;
    bool plainColor_ = true;
    mutable Matrix matrix_;
    std::vector<std::shared_ptr<DisplayObject>> children_;
    ColorTransform colorTransform_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool mouseEnabled_ = true;
    bool modalCover_ = false;
    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
    std::shared_ptr<DisplayObject> mask_;
    DisplayObject* maskOwner_ = nullptr;
    std::optional<Rect> scrollRect_;
    std::uint64_t renderVersion_ = 0;
    int playingClips_ = 0;
    bool leavingStage_ = false;
};

}  // namespace tovinka::platform
