#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rect.h"
#include "platform/render/RenderCache.h"

typedef struct _cairo cairo_t;

namespace tovinka::platform {

class DisplayObject;
class PixelBlitter;

// Draws looks through the rasters of the render cache: a shape, text field or group is rasterised once
// per look, scale and sub-pixel phase, and then copied onto the frame. A look whose own scale changes
// frame after frame draws the raster it has, scaled; within a pinching container every look is drawn
// from its raster at the nearest zoom step (a few per doubling of scale), scaled, so that a pinch makes
// few rasters; at rest each is rasterised at its own scale again.
class CachedLookPainter {
public:
    // Where in the frame a look is drawn.
    struct Drawing {
        bool blit = false;     // a raster may go straight onto the frame image (see PixelBlitter)
        bool zooming = false;  // within a container whose scale changes frame after frame (a pinch)
    };

    // Larger rasters are not worth keeping; such content is drawn directly every frame.
    static constexpr double kMaxRasterPixels = 2048.0 * 2048.0;

    CachedLookPainter(RenderCache& cache, PixelBlitter& blitter);

    // Draws a look from its raster, made by `paint` when the look has none at this scale; false when it
    // is too big for a raster and is to be drawn directly.
    bool draw(cairo_t* cr, const Drawing& drawing, const void* key, std::uint64_t version,
              const std::function<Rect()>& bounds, const Matrix& toDevice, const ColorTransform& ct,
              const std::function<std::uint64_t()>& contentHash, const std::function<void(cairo_t*)>& paint);
    // Draws a container of plain shapes and text fields as one raster; false when it holds anything else.
    bool drawGroup(cairo_t* cr, const Drawing& drawing, const DisplayObject& node, const Matrix& toDevice,
                   const ColorTransform& ct);
    // The factor that takes the linear part `was` to that of `now` when it is a uniform change of scale
    // within the range a raster may be drawn at; 0 otherwise (a stretch or rotation changes its shape).
    static double uniformRatio(const Matrix& was, const Matrix& now);

private:
    // Draws an entry's raster at the changed uniform scale of toDevice; false when the change is no
    // uniform scale or too far from the raster's own.
    bool drawRescaled(cairo_t* cr, const Drawing& drawing, RenderCache::Entry& e, const Matrix& toDevice,
                      const ColorTransform& ct);
    // Draws a look during a pinch from its raster at the nearest zoom step, made when there is none.
    bool drawAtZoomStep(cairo_t* cr, const Drawing& drawing, RenderCache::Entry& e, std::uint64_t version,
                        const std::function<Rect()>& bounds, const Matrix& toDevice, const ColorTransform& ct,
                        const std::function<std::uint64_t()>& contentHash,
                        const std::function<void(cairo_t*)>& paint);
    // The shared raster of a look placed through `placed` (its sub-pixel phase included), made by `paint`
    // when none is held; null when it is too big.
    std::shared_ptr<RenderCache::Raster> rasterFor(std::uint64_t contentHash, const Matrix& placed,
                                                   const std::function<Rect()>& bounds,
                                                   const std::function<void(cairo_t*)>& paint);

    RenderCache& cache_;
    PixelBlitter& blitter_;
};

}  // namespace tovinka::platform
