#pragma once

#include <array>
#include <cstdint>

#include "platform/display/Matrix.h"

typedef struct _cairo_surface cairo_surface_t;
typedef union pixman_image pixman_image_t;

namespace tovinka::platform {

// Puts ready-made rasters onto the frame image with pixman directly. Cairo's own paint goes through
// its general compositor for every call, which for many small sprites costs more than the pixels;
// a whole-pixel "over" needs none of that. The result is the same as cairo_paint: both end in pixman's
// OVER operator, with the alpha as a solid mask of the same 16-bit precision.
class PixelBlitter {
public:
    PixelBlitter() = default;
    ~PixelBlitter();
    PixelBlitter(const PixelBlitter&) = delete;
    PixelBlitter& operator=(const PixelBlitter&) = delete;

    // Targets the frame image, drawn inside the clip rectangle (whole pixels); a null target disables.
    void attach(cairo_surface_t* target, int clipX, int clipY, int clipWidth, int clipHeight);
    // Composites the ARGB32 image surface source with its pixel 0,0 at x,y, scaled by alpha (0–1).
    // sourceImage is the pixman image over the source's pixels, made on the first call and kept by the
    // caller as long as the source lives and its pixels stay as they are (see releaseImage).
    void over(cairo_surface_t* source, pixman_image_t*& sourceImage, int x, int y, double alpha);
    // Composites the ARGB32 image surface source through a transform with a scale (its pixels to the
    // frame's), sampled bilinearly or at the nearest pixel, scaled by alpha; outside the source is
    // transparent. For looks that change scale every frame (a pinch), where Cairo's set-up for each call
    // costs far more than the few pixels each covers; false when the transform cannot be inverted.
    bool overTransformed(cairo_surface_t* source, const Matrix& toFrame, bool smooth, double alpha);
    // Lets go of an image made by over.
    static void releaseImage(pixman_image_t*& image);
    // Tells Cairo the frame image changed beneath it; call before Cairo draws there again.
    void markDirty();

private:
    void release();
    // Widens the area Cairo is told changed (see markDirty).
    void addDirty(int x0, int y0, int x1, int y1);
    // A solid mask of the alpha for composites below full alpha, null at full alpha. Masks are kept by
    // their 16-bit alpha in a few slots, as fading looks ask for the same few alphas over and over and a
    // new mask for every composite was most of a frame's allocations.
    pixman_image_t* alphaMask(double alpha);

    static constexpr std::size_t MASK_SLOTS = 64;
    std::array<pixman_image_t*, MASK_SLOTS> masks_{};
    std::array<std::uint16_t, MASK_SLOTS> maskAlphas_{};

    cairo_surface_t* target_ = nullptr;
    pixman_image_t* targetImage_ = nullptr;
    int clipX_ = 0, clipY_ = 0, clipRight_ = 0, clipBottom_ = 0;
    int dirtyX_ = 0, dirtyY_ = 0, dirtyRight_ = 0, dirtyBottom_ = 0;
};

}  // namespace tovinka::platform
