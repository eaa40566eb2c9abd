#include "platform/render/CachedLookPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/render/CairoPaint.h"
#include "platform/render/ContentHash.h"
#include "platform/render/GraphicsPainter.h"
#include "platform/render/LookHash.h"
#include "platform/render/NodeLook.h"
#include "platform/render/PixelBlitter.h"
#include "platform/render/TextFieldPainter.h"

namespace tovinka::platform {
namespace {

// Sub-pixel positions a raster is made for, per pixel and axis.
constexpr double kPhaseSteps = 4;
// A raster drawn at another scale during a zoom stays within this factor of the scale it was made at.
constexpr double kMinRescale = 0.5;
constexpr double kMaxRescale = 2;
// During a pinch looks are rasterised at scales on this many steps per doubling, and drawn scaled from
// the nearest; at rest each is rasterised at its own scale.
constexpr double kZoomStepsPerOctave = 4;

// A child that a group raster can hold: a plain shape or text field, drawn where it stands.
bool groupLeaf(const DisplayObject& child) {
    const auto kind = child.kind();
    return (kind == DisplayObject::Kind::Shape || kind == DisplayObject::Kind::TextField) && child.drawnPlainly();
}

}  // namespace

CachedLookPainter::CachedLookPainter(RenderCache& cache, PixelBlitter& blitter)
    : cache_(cache), blitter_(blitter) {}

double CachedLookPainter::uniformRatio(const Matrix& was, const Matrix& now) {
    const double before = std::sqrt(std::abs(was.a * was.d - was.b * was.c));
    const double after = std::sqrt(std::abs(now.a * now.d - now.b * now.c));
    if (before <= 0 || after <= 0) return 0;
    const double ratio = after / before;
    if (ratio < kMinRescale || ratio > kMaxRescale) return 0;
    const double tolerance = 1e-6 * (std::abs(now.a) + std::abs(now.b) + std::abs(now.c) + std::abs(now.d));
    if (std::abs(now.a - ratio * was.a) > tolerance || std::abs(now.b - ratio * was.b) > tolerance ||
        std::abs(now.c - ratio * was.c) > tolerance || std::abs(now.d - ratio * was.d) > tolerance) {
        return 0;
    }
    return ratio;
}

bool CachedLookPainter::drawGroup(cairo_t* cr, const Drawing& drawing, const DisplayObject& node,
                                  const Matrix& toDevice, const ColorTransform& ct) {
    if (node.kind() == DisplayObject::Kind::Stage || !node.isContainer()) return false;
    const auto& children = static_cast<const DisplayObjectContainer&>(node).children();
    if (children.empty()) return false;
    // Most containers hold a container or a picture: they are turned down before anything is hashed.
    for (const auto& child : children) {
        if (!groupLeaf(*child)) return false;
    }
    const Graphics* graphics = NodeLook::graphicsOf(node);
    ContentHash version(3);
    version.add(graphics->version());
    LookHash::addColorTransform(version, ct);
    for (const auto& child : children) {
        LookHash::addLeaf(version, *child,
                          child->kind() == DisplayObject::Kind::Shape
                              ? static_cast<const Shape&>(*child).graphics().version()
                              : static_cast<const TextField&>(*child).layoutVersion());
    }
    // One reference each, so the callbacks below fit std::function without an allocation per frame.
    struct Group {
        const Graphics& graphics;
        const std::vector<std::shared_ptr<DisplayObject>>& children;
        const ColorTransform& ct;
    } group{*graphics, children, ct};
    auto content = [&group] {
        ContentHash h(4);
        h.add(LookHash::of(group.graphics));
        LookHash::addColorTransform(h, group.ct);
        for (const auto& child : group.children) {
            LookHash::addLeaf(h, *child,
                              child->kind() == DisplayObject::Kind::Shape
                                  ? LookHash::of(static_cast<const Shape&>(*child).graphics())
                                  : LookHash::of(static_cast<const TextField&>(*child)));
        }
        return h.value();
    };
    // The leaves go into the raster with their alpha and tint, as they would onto the screen; painting
    // the raster over the screen then gives the same pixels (over is associative).
    auto paint = [&group](cairo_t* c) {
        cairo_matrix_t base;
        cairo_get_matrix(c, &base);
        const Matrix groupToRaster{base.xx, base.yx, base.xy, base.yy, base.x0, base.y0};
        GraphicsPainter(c, group.ct).paint(group.graphics);
        for (const auto& child : group.children) {
            const ColorTransform childCt = child->colorTransform().concat(group.ct);
            if (!child->visible() || NodeLook::fullyTransparent(childCt)) continue;
            const Matrix childToRaster = child->transformMatrix().concat(groupToRaster);
            if (child->kind() == DisplayObject::Kind::Shape) {
                CairoPaint::setMatrix(c, childToRaster);
                GraphicsPainter(c, childCt).paint(static_cast<const Shape&>(*child).graphics());
            } else {
                TextFieldPainter::paintAt(c, static_cast<const TextField&>(*child), childToRaster, childCt);
            }
        }
    };
    return draw(
        cr, drawing, &node, version.value(), [&node] { return node.getBounds(&node); }, toDevice,
        ColorTransform{}, content, paint);
}

bool CachedLookPainter::draw(cairo_t* cr, const Drawing& drawing, const void* key, std::uint64_t version,
                             const std::function<Rect()>& bounds, const Matrix& toDevice,
                             const ColorTransform& ct, const std::function<std::uint64_t()>& contentHash,
                             const std::function<void(cairo_t*)>& paint) {
    RenderCache::Entry& e = cache_.entry(key);
    Matrix linear{toDevice.a, toDevice.b, toDevice.c, toDevice.d, 0, 0};
    // A scale that changes frame after frame (a pinch) draws the raster it has, scaled; the first frame
    // at a steady scale rasterises anew, so still pictures stay sharp.
    const bool zooming = cache_.noteDrawn(e, linear);
    if (zooming && e.version == version && e.raster && drawRescaled(cr, drawing, e, toDevice, ct))
        return true;
    if (drawing.zooming)
        return drawAtZoomStep(cr, drawing, e, version, bounds, toDevice, ct, contentHash, paint);
    if (e.version != version || !(e.linear == linear) || e.atZoomStep) {
        RenderCache::dropRaster(e);
        e.version = version;
        e.linear = linear;
        e.contentHash = contentHash();
    }
    if (!e.raster) {
        // Placed to a quarter pixel, so that a look moving or appearing at many places (a growing puff,
        // a falling tuft) is rasterised a few times and then reused; nothing is off by more than 1/8 px.
        Matrix placed = toDevice;
        placed.tx = std::round(toDevice.tx * kPhaseSteps) / kPhaseSteps;
        placed.ty = std::round(toDevice.ty * kPhaseSteps) / kPhaseSteps;
        // Every look goes through its raster, even on its first frame: the pixels then depend on the
        // look alone, never on what was drawn before.
        e.raster = rasterFor(e.contentHash, placed, bounds, paint);
        if (!e.raster) return false;
        // Same phase as the raster's: the sum is a whole pixel.
        e.anchorX = std::round(toDevice.tx + e.raster->offsetX);
        e.anchorY = std::round(toDevice.ty + e.raster->offsetY);
        e.tx = toDevice.tx;
        e.ty = toDevice.ty;
    } else {
        e.raster->lastUsed = cache_.frame();
    }
    // Moved since attaching: shift by whole pixels so the raster stays sharp.
    double px = e.anchorX + std::round(toDevice.tx - e.tx), py = e.anchorY + std::round(toDevice.ty - e.ty);
    cairo_surface_t* source = e.raster->surface;
    double alpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    if (!ct.isAlphaOnly()) {
        source = cache_.tinted(e, source, e.version, ct);
        alpha = 1;
    }
    if (source == e.raster->surface && drawing.blit) {
        blitter_.over(source, e.raster->image, int(px), int(py), alpha);
        return true;
    }
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, source, px, py);
    if (alpha >= 1) {
        cairo_paint(cr);
    } else {
        cairo_paint_with_alpha(cr, alpha);
    }
    return true;
}

bool CachedLookPainter::drawAtZoomStep(cairo_t* cr, const Drawing& drawing, RenderCache::Entry& e,
                                       std::uint64_t version, const std::function<Rect()>& bounds,
                                       const Matrix& toDevice, const ColorTransform& ct,
                                       const std::function<std::uint64_t()>& contentHash,
                                       const std::function<void(cairo_t*)>& paint) {
    const double scale = std::sqrt(std::abs(toDevice.a * toDevice.d - toDevice.b * toDevice.c));
    if (scale <= 0) return false;
    const double step = std::exp2(std::round(std::log2(scale) * kZoomStepsPerOctave) / kZoomStepsPerOctave);
    const double toStep = step / scale;
    const Matrix stepLinear{
        toDevice.a * toStep, toDevice.b * toStep, toDevice.c * toStep, toDevice.d * toStep, 0, 0};
    if (e.version != version || !e.raster) {
        RenderCache::dropRaster(e);
        e.version = version;
        e.contentHash = contentHash();
    }
    if (!e.raster || !(e.linear == stepLinear)) {
        // At the step's scale and a whole-pixel origin: a look seen during a pinch is shared by every
        // frame whose scale rounds to the same step, and by every place it stands.
        std::shared_ptr<RenderCache::Raster> raster = rasterFor(e.contentHash, stepLinear, bounds, paint);
        if (!raster) return false;
        raster->zoomStep = true;
        RenderCache::dropRaster(e);
        e.raster = std::move(raster);
        e.linear = stepLinear;
        e.atZoomStep = true;
    }
    return drawRescaled(cr, drawing, e, toDevice, ct);
}

std::shared_ptr<RenderCache::Raster> CachedLookPainter::rasterFor(
    std::uint64_t contentHash, const Matrix& placed, const std::function<Rect()>& bounds,
    const std::function<void(cairo_t*)>& paint) {
    const Matrix linear{placed.a, placed.b, placed.c, placed.d, 0, 0};
    const double phaseX = placed.tx - std::floor(placed.tx);
    const double phaseY = placed.ty - std::floor(placed.ty);
    if (auto raster = cache_.findRaster(contentHash, linear, phaseX, phaseY)) return raster;
    Rect device = placed.transformRect(bounds());
    double x0 = std::floor(device.x - 1), y0 = std::floor(device.y - 1);
    double x1 = std::ceil(device.right() + 1), y1 = std::ceil(device.bottom() + 1);
    if ((x1 - x0) * (y1 - y0) > kMaxRasterPixels) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(x1 - x0), int(y1 - y0));
    cairo_t* rc = cairo_create(surface);
    Matrix local = placed;
    local.tx -= x0;
    local.ty -= y0;
    CairoPaint::setMatrix(rc, local);
    paint(rc);
    cairo_destroy(rc);
    cairo_surface_flush(surface);
    cache_.countRasterisation();
    return cache_.addRaster(contentHash, linear, phaseX, phaseY, surface, x0 - placed.tx, y0 - placed.ty);
}

bool CachedLookPainter::drawRescaled(cairo_t* cr, const Drawing& drawing, RenderCache::Entry& e,
                                     const Matrix& toDevice, const ColorTransform& ct) {
    const double ratio = uniformRatio(e.linear, toDevice);
    if (ratio <= 0) return false;
    e.raster->lastUsed = cache_.frame();
    cairo_surface_t* source = e.raster->surface;
    double alpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    if (!ct.isAlphaOnly()) {
        source = cache_.tinted(e, source, e.version, ct);
        alpha = 1;
    }
    // The raster's pixel 0,0 lies at its offset from the content's origin, scaled with it.
    const double x = toDevice.tx + ratio * e.raster->offsetX, y = toDevice.ty + ratio * e.raster->offsetY;
    if (drawing.zooming && drawing.blit &&
        blitter_.overTransformed(source, {ratio, 0, 0, ratio, x, y}, true, alpha)) {
        return true;
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, ratio, ratio);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    if (alpha >= 1) {
        cairo_paint(cr);
    } else {
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
    return true;
}

}  // namespace tovinka::platform
