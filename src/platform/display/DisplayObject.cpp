/*
 * Holds the state of one display tree node and answers geometry questions about its subtree.
 * Position, scale and rotation setters only mark the matrix dirty, and transformMatrix() rebuilds
 * it when next read. Bounds and hit tests chain the nodes' transforms through the parent pointers,
 * with a scroll rectangle's shift folded into each step. A mask link is stored on both sides, so
 * setMask() and the destructor update both. Playing clip counts are passed up to the root, where
 * they steer the containers' cached lists.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/VersionCounter.h"

namespace tovinka::platform {
namespace {

// The transform from an object's content space to its parent's content space.
Matrix contentToParent(const DisplayObject& o) {
    // A scroll rectangle shifts the content before m applies: with its corner at 10,5, content
    // point 10,5 lands where 0,0 would land without it.
    const Matrix& m = o.transformMatrix();
    if (!o.scrollRect()) return m;
    return Matrix::translation(-o.scrollRect()->x, -o.scrollRect()->y).concat(m);
}

// Bounds of the subtree through `toTarget` (content space to the target space).
Rect subtreeBounds(const DisplayObject& o, const Matrix& toTarget) {
    // The window alone sets the bounds, so neither own content nor children are measured, however
    // far they reach outside it.
    if (o.scrollRect()) return toTarget.transformRect(*o.scrollRect());
    Rect own = o.ownContentBounds();
    Rect r = own.isEmpty() ? Rect{} : toTarget.transformRect(own);
    if (!o.isContainer()) return r;
    for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children()) {
        // Hidden children add nothing, so hiding one can change width() and height() of its
        // ancestors.
        if (!child->visible()) continue;
        r = r.united(subtreeBounds(*child, contentToParent(*child).concat(toTarget)));
    }
    return r;
}

bool subtreeHitsShape(const DisplayObject& o, Point global) {
    // globalToLocal() inverts this matrix, so an object that cannot be inverted, such as one
    // scaled to 0, is ruled out first along with its subtree.
    if (!o.concatenatedMatrix().isInvertible()) return false;
    Point local = o.globalToLocal(global);
    // Content scrolled out of the window cannot be hit, and that holds for the children too.
    if (o.scrollRect() && !o.scrollRect()->contains(local.x, local.y)) return false;
    if (o.hitTestOwnContent(local, true)) return true;
    if (!o.isContainer()) return false;
    for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children()) {
        if (child->visible() && subtreeHitsShape(*child, global)) return true;
    }
    return false;
}

}  // namespace

DisplayObject::~DisplayObject() {
    // The mask may outlive this object through other shared pointers; its plain back pointer would
    // then dangle.
    if (mask_) {
        mask_->maskOwner_ = nullptr;
        mask_->updateDrawnPlainly();
    }
}

std::shared_ptr<DisplayObject> DisplayObject::shared_from_this() {
    // Goes through lock(), so an object without a shared owner gives null instead of throwing.
    return std::static_pointer_cast<DisplayObject>(EventDispatcher::weak_from_this().lock());
}

std::weak_ptr<DisplayObject> DisplayObject::weak_from_this() {
    return shared_from_this();
}

void DisplayObject::touch() {
    renderVersion_ = VersionCounter::next();
}

void DisplayObject::setX(double x) {
    if (x == x_) return;
    x_ = x;
    matrixDirty_ = true;
}

void DisplayObject::setY(double y) {
    if (y == y_) return;
    y_ = y;
    matrixDirty_ = true;
}

void DisplayObject::setScaleX(double s) {
    scaleX_ = s;
    matrixDirty_ = true;
}

void DisplayObject::setScaleY(double s) {
    scaleY_ = s;
    matrixDirty_ = true;
}

void DisplayObject::setRotation(double degrees) {
    if (!std::isfinite(degrees)) return;
    // fmod keeps the sign, so one correction is enough: 270 becomes -90, -200 becomes 160, and 540
    // becomes 180.
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    rotation_ = r;
    matrixDirty_ = true;
}

void DisplayObject::setAlpha(double a) {
    colorTransform_.alphaMultiplier = a;
    plainColor_ = colorTransform_.isIdentity();
    touch();
}

void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    touch();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    // This replaces the alpha multiplier as well, so a value from an earlier setAlpha() is lost.
    colorTransform_ = ct;
    plainColor_ = colorTransform_.isIdentity();
    touch();
}

void DisplayObject::updateMatrix() const {
    matrix_ = Matrix::fromProperties(x_, y_, scaleX_, scaleY_, rotation_);
    matrixDirty_ = false;
}

void DisplayObject::setTransformMatrix(const Matrix& m) {
    x_ = m.tx;
    y_ = m.ty;
    scaleX_ = std::hypot(m.a, m.b);
    scaleY_ = std::hypot(m.c, m.d);
    // A negative determinant means the matrix mirrors, which is kept as a negative scaleY. A plain
    // horizontal flip (a = -1, d = 1) thus comes back as scaleX 1, scaleY -1 and rotation 180.
    if (m.a * m.d - m.b * m.c < 0) scaleY_ = -scaleY_;
    rotation_ = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846;
    matrixDirty_ = true;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = contentToParent(*this);
    // Order matters: the innermost transform applies first, then each ancestor's going outwards.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.concat(contentToParent(*p));
    return m;
}

Point DisplayObject::localToGlobal(Point local) const {
    return concatenatedMatrix().transformPoint(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return concatenatedMatrix().invert().transformPoint(global);
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    if (!targetSpace || targetSpace == this) return subtreeBounds(*this, Matrix{});
    // Goes through the root's space, so the result is meaningful only when both objects are in the
    // same tree.
    Matrix toTarget = concatenatedMatrix().concat(targetSpace->concatenatedMatrix().invert());
    return subtreeBounds(*this, toTarget);
}

double DisplayObject::width() const {
    return subtreeBounds(*this, contentToParent(*this)).width;
}

double DisplayObject::height() const {
    return subtreeBounds(*this, contentToParent(*this)).height;
}

void DisplayObject::setWidth(double w) {
    // Measured in the object's own space, so the current scale does not count: content 50 wide set
    // to 100 gives scaleX 2, whatever it was before.
    double own = getBounds(this).width;
    if (own <= 0 || !std::isfinite(w)) return;
    setScaleX(w / own);
}

void DisplayObject::setHeight(double h) {
    double own = getBounds(this).height;
    if (own <= 0 || !std::isfinite(h)) return;
    setScaleY(h / own);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    // The bounds test accepts gaps between shapes; the shape test below asks each node about its
    // own content.
    if (!shapeFlag) return subtreeBounds(*this, concatenatedMatrix()).contains(stageX, stageY);
    return subtreeHitsShape(*this, {stageX, stageY});
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    Rect a = subtreeBounds(*this, concatenatedMatrix());
    Rect b = subtreeBounds(other, other.concatenatedMatrix());
    return !a.intersected(b).isEmpty();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask.get() == this) return;
    // The old link is undone before the new one is made, which also makes setting the same mask
    // again harmless.
    if (mask_) {
        mask_->maskOwner_ = nullptr;
        mask_->updateDrawnPlainly();
    }
    if (mask && mask->maskOwner_) {
        DisplayObject* previousOwner = mask->maskOwner_;
        // An object masks one owner at a time, so the previous owner loses it. The parameter keeps
        // the mask alive through this reset.
        previousOwner->mask_.reset();
        previousOwner->updateDrawnPlainly();
    }
    mask_ = std::move(mask);
    if (mask_) {
        mask_->maskOwner_ = this;
        mask_->updateDrawnPlainly();
    }
    updateDrawnPlainly();
    touch();
}

void DisplayObject::setScrollRect(std::optional<Rect> rect) {
    scrollRect_ = rect;
    updateDrawnPlainly();
    touch();
}

void DisplayObject::updateDrawnPlainly() {
    drawnPlainly_ = !mask_ && !maskOwner_ && !scrollRect_;
}

void DisplayObject::addPlayingClips(int delta) {
    for (DisplayObject* p = this; p; p = p->parent_) {
        // A parent's cached list depends only on whether this count is above zero: going from 1 to
        // 2 keeps the list, going from 1 to 0 drops it.
        const bool wasPlaying = p->playingClips_ > 0;
        p->playingClips_ += delta;
        if (p->parent_ && wasPlaying != (p->playingClips_ > 0)) p->parent_->forgetPlayingChildren();
    }
}

void DisplayObject::collectAncestors(std::vector<PathEntry>& out) const {
    // Nearest parent first, root last.
    for (DisplayObject* p = parent_; p; p = p->parent_) {
        out.push_back({p, p->EventDispatcher::weak_from_this().lock()});
    }
}

const EventDispatcher* DisplayObject::eventParent() const {
    return parent_;
}

void DisplayObject::prepareForListener(Event& event) {
    if (auto* pe = dynamic_cast<PointerEvent*>(&event)) {
        // Each listener's object has its own space, so the local point is worked out again for
        // each one from the stage point.
        Point local = globalToLocal({pe->stageX(), pe->stageY()});
        pe->setLocal(local.x, local.y);
    }
}

void DisplayObject::setStageRecursive(Stage* stage) {
    stage_ = stage;
    if (!isContainer()) return;
    for (const auto& child : static_cast<DisplayObjectContainer*>(this)->children())
        child->setStageRecursive(stage);
}

}  // namespace tovinka::platform
