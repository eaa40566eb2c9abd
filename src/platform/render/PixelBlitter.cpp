/*
 * Composites image surfaces onto a target surface by wrapping the pixels of both as pixman images.
 * attach chooses the target and clip, over and overTransformed draw and widen a dirty rectangle,
 * and markDirty reports that rectangle to Cairo. The target's wrapper is reused until another
 * target is attached, and alpha masks stay in their slots until replaced or the blitter is
 * destroyed. Surfaces are borrowed, so the target must outlive its attachment.
 */
#include "platform/render/PixelBlitter.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/display/Rect.h"

namespace tovinka::platform {

namespace {

// Wraps the surface's own pixels without copying or clearing them, so the image is usable only
// while the surface lives. Cairo's ARGB32 has the same premultiplied layout as this pixman format.
pixman_image_t* imageOf(cairo_surface_t* surface) {
    return pixman_image_create_bits_no_clear(
        PIXMAN_a8r8g8b8, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
        reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)),
        cairo_image_surface_get_stride(surface));
}

}  // namespace

PixelBlitter::~PixelBlitter() {
    release();
    for (pixman_image_t* mask : masks_) {
        if (mask) pixman_image_unref(mask);
    }
}

// Drops the pixman wrapper only; the Cairo surface stays with its owner.
void PixelBlitter::release() {
    if (targetImage_) pixman_image_unref(targetImage_);
    targetImage_ = nullptr;
    target_ = nullptr;
}

void PixelBlitter::attach(cairo_surface_t* target, int clipX, int clipY, int clipWidth, int clipHeight) {
    // Attaching the same surface again keeps its wrapper and changes just the clip and dirty area.
    // A new surface is flushed first so that pixman sees Cairo's finished drawing.
    if (target != target_) {
        release();
        if (target) {
            cairo_surface_flush(target);
            targetImage_ = imageOf(target);
            target_ = target;
        }
    }
    clipX_ = clipX;
    clipY_ = clipY;
    // A negative size becomes an empty clip, which lets nothing through.
    clipRight_ = clipX + std::max(clipWidth, 0);
    clipBottom_ = clipY + std::max(clipHeight, 0);
    // Forgets any area not yet reported, so markDirty has to come before the next attach.
    dirtyX_ = dirtyY_ = dirtyRight_ = dirtyBottom_ = 0;
}

void PixelBlitter::releaseImage(pixman_image_t*& image) {
    if (image) pixman_image_unref(image);
    image = nullptr;
}

void PixelBlitter::over(cairo_surface_t* source, pixman_image_t*& sourceImage, int x, int y, double alpha) {
    if (!targetImage_ || alpha <= 0) return;
    // A 32-pixel-wide source at x = -8 with the clip starting at 0 and wide enough covers frame
    // columns 0 to 23, read from source column 8 on.
    const int x0 = std::max(x, clipX_), y0 = std::max(y, clipY_);
    const int x1 = std::min(x + cairo_image_surface_get_width(source), clipRight_);
    const int y1 = std::min(y + cairo_image_surface_get_height(source), clipBottom_);
    if (x0 >= x1 || y0 >= y1) return;
    // Flushed only when the wrapper is made; later calls reuse it directly.
    if (!sourceImage) {
        cairo_surface_flush(source);
        sourceImage = imageOf(source);
    }
    pixman_image_t* mask = alphaMask(alpha);
    pixman_image_composite32(PIXMAN_OP_OVER, sourceImage, mask, targetImage_, x0 - x, y0 - y, 0, 0, x0, y0,
                             x1 - x0, y1 - y0);
    addDirty(x0, y0, x1, y1);
}

bool PixelBlitter::overTransformed(cairo_surface_t* source, const Matrix& toFrame, bool smooth,
                                   double alpha) {
    // Tested before anything else, so false always means the transform; an empty or clipped-out
    // draw still returns true.
    if (!toFrame.isInvertible()) return false;
    if (!targetImage_ || alpha <= 0) return true;
    const int width = cairo_image_surface_get_width(source), height = cairo_image_surface_get_height(source);
    const Rect covered = toFrame.transformRect({0, 0, double(width), double(height)});
    // Rounds outwards to whole pixels: a span from 3.2 to 7.5 covers columns 3 to 7, with 8 as the
    // exclusive end.
    const int x0 = std::max(int(std::floor(covered.x)), clipX_),
              y0 = std::max(int(std::floor(covered.y)), clipY_);
    const int x1 = std::min(int(std::ceil(covered.right())), clipRight_);
    const int y1 = std::min(int(std::ceil(covered.bottom())), clipBottom_);
    if (x0 >= x1 || y0 >= y1) return true;
    cairo_surface_flush(source);
    pixman_image_t* image = imageOf(source);
    // Each frame pixel's centre is taken back into the source, as Cairo samples a transformed pattern.
    const Matrix toSource = toFrame.invert();
    pixman_transform_t transform;
    pixman_transform_init_identity(&transform);
    // Pixman wants rows, so source x is a·x + c·y + tx and source y is b·x + d·y + ty, all in
    // 16.16 fixed point.
    transform.matrix[0][0] = pixman_double_to_fixed(toSource.a);
    transform.matrix[0][1] = pixman_double_to_fixed(toSource.c);
    transform.matrix[0][2] = pixman_double_to_fixed(toSource.tx);
    transform.matrix[1][0] = pixman_double_to_fixed(toSource.b);
    transform.matrix[1][1] = pixman_double_to_fixed(toSource.d);
    transform.matrix[1][2] = pixman_double_to_fixed(toSource.ty);
    pixman_image_set_transform(image, &transform);
    pixman_image_set_filter(image, smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_t* mask = alphaMask(alpha);
    // The source position is given in frame coordinates, because the image's transform takes them
    // into the source.
    pixman_image_composite32(PIXMAN_OP_OVER, image, mask, targetImage_, x0, y0, 0, 0, x0, y0, x1 - x0,
                             y1 - y0);
    pixman_image_unref(image);
    addDirty(x0, y0, x1, y1);
    return true;
}

pixman_image_t* PixelBlitter::alphaMask(double alpha) {
    if (alpha >= 1) return nullptr;
    // Alpha 0.5 becomes 32768, which falls in slot 0. Callers have already turned away alphas of
    // zero or below.
    const auto alpha16 = static_cast<std::uint16_t>(alpha * 65535.0 + 0.5);
    const std::size_t slot = alpha16 % MASK_SLOTS;
    // Different alphas can share a slot, so the stored alpha must match too. The slot keeps
    // ownership of the mask returned, and a later alpha in that slot replaces it.
    if (masks_[slot] && maskAlphas_[slot] == alpha16) return masks_[slot];
    if (masks_[slot]) pixman_image_unref(masks_[slot]);
    pixman_color_t shade{0, 0, 0, alpha16};
    masks_[slot] = pixman_image_create_solid_fill(&shade);
    maskAlphas_[slot] = alpha16;
    return masks_[slot];
}

void PixelBlitter::addDirty(int x0, int y0, int x1, int y1) {
    // A right edge not beyond the left means nothing is recorded yet, so the zeros must not enter
    // the union.
    if (dirtyRight_ <= dirtyX_) {
        dirtyX_ = x0, dirtyY_ = y0, dirtyRight_ = x1, dirtyBottom_ = y1;
    } else {
        dirtyX_ = std::min(dirtyX_, x0), dirtyY_ = std::min(dirtyY_, y0);
        dirtyRight_ = std::max(dirtyRight_, x1), dirtyBottom_ = std::max(dirtyBottom_, y1);
    }
}

void PixelBlitter::markDirty() {
    if (!target_ || dirtyRight_ <= dirtyX_) return;
    cairo_surface_mark_dirty_rectangle(target_, dirtyX_, dirtyY_, dirtyRight_ - dirtyX_, dirtyBottom_ - dirtyY_);
    dirtyX_ = dirtyY_ = dirtyRight_ = dirtyBottom_ = 0;
}

}  // namespace tovinka::platform
