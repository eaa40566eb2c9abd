#include "platform/render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/CachedLookPainter.h"
#include "platform/render/CairoPaint.h"
#include "platform/render/GraphicsPainter.h"
#include "platform/render/LookHash.h"
#include "platform/render/NativeViewPainter.h"
#include "platform/render/NodeLook.h"
#include "platform/render/PixelBlitter.h"
#include "platform/render/RenderCache.h"
#include "platform/render/TextFieldPainter.h"
#include "platform/sdk/NativeViewLayer.h"

namespace tovinka::platform {

Renderer::Renderer()
    : cache_(std::make_unique<RenderCache>()),
      blitter_(std::make_unique<PixelBlitter>()),
      looks_(std::make_unique<CachedLookPainter>(*cache_, *blitter_)) {}

Renderer::~Renderer() {
    looks_.reset();
    blitter_.reset();
    cache_.reset();
    if (surface_) cairo_surface_destroy(surface_);
}

void Renderer::ensureSurface(int w, int h) {
    if (surface_ && w == width_ && h == height_) return;
    blitter_->attach(nullptr, 0, 0, 0, 0);
    if (surface_) cairo_surface_destroy(surface_);
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
}

void Renderer::render(const Stage& stage) {
    ensureSurface(stage.viewportWidth(), stage.viewportHeight());
    cairo_t* cr = cairo_create(surface_);
    drawStage(cr, stage, surface_);
    // Native views (ads) stand above the stage, as a device's native layer does.
    NativeViewPainter::paint(cr, width_, height_, NativeViewLayer::instance(), Clock::instance().monotonicMs());
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    // The frame is drawn: no surface is held, so pictures over the budget may let go of their pixels.
    BitmapData::trimPaintedPixels();
}

cairo_surface_t* Renderer::record(const Stage& stage) {
    ensureSurface(stage.viewportWidth(), stage.viewportHeight());
    const cairo_rectangle_t bounds{0, 0, double(width_), double(height_)};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &bounds);
    cairo_t* cr = cairo_create(recording);
    drawStage(cr, stage, recording);
    NativeViewPainter::paint(cr, width_, height_, NativeViewLayer::instance(), Clock::instance().monotonicMs());
    cairo_destroy(cr);
    return recording;
}

void Renderer::drawStage(cairo_t* cr, const Stage& stage, cairo_surface_t* target) {
    // The drawn extent to whole pixels: with the design area on a whole pixel, an odd leftover of the
    // window leaves the extent's edges on half pixels.
    const Rect exact = stage.viewMatrix().transformRect(stage.extent());
    const double left = std::floor(exact.x + 0.5), top = std::floor(exact.y + 0.5);
    const Rect extent{left, top, std::floor(exact.right() + 0.5) - left, std::floor(exact.bottom() + 0.5) - top};
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The letterbox is black; a stage over the whole window leaves none, and the white below covers all.
    if (extent.x > 0 || extent.y > 0 || extent.right() < width_ || extent.bottom() < height_) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_rectangle(cr, extent.x, extent.y, extent.width, extent.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    frameTarget_ = target;
    // Rasters go straight to the pixels only where the clip is whole pixels, as Cairo would clip them.
    blitting_ = target == surface_ && extent.x == std::floor(extent.x) && extent.y == std::floor(extent.y) &&
                extent.width == std::floor(extent.width) && extent.height == std::floor(extent.height);
    blitter_->attach(blitting_ ? surface_ : nullptr, int(extent.x), int(extent.y), int(extent.width),
                     int(extent.height));
    cache_->beginFrame();
    frameArea_ = {0, 0, double(width_), double(height_)};
    rootToDevice_ = stage.viewMatrix();
    drawNode(cr, stage, stage.viewMatrix(), {}, false, true);
    cache_->endFrame();
    blitter_->markDirty();
    blitting_ = false;
    frameTarget_ = nullptr;
}

void Renderer::renderObject(cairo_t* cr, const DisplayObject& root, const Matrix& matrix,
                            const ColorTransform& colorTransform) {
    cache_->beginFrame();
    rootToDevice_ = matrix;
    cairo_save(cr);
    drawNode(cr, root, matrix, colorTransform, false, true);
    cairo_restore(cr);
    cache_->endFrame();
}

void Renderer::drawNode(cairo_t* cr, const DisplayObject& node, const Matrix& parentToDevice,
                        const ColorTransform& parentCt, bool asMask, bool isRoot) {
    // The root is drawn as it is, without its own transform, colour transform or visibility.
    if (!isRoot && (!node.visible() || (!node.drawnPlainly() && node.maskedObject() && !asMask))) return;
    // Nearly every object has no colour transform and no mask or scroll rectangle: for those only the
    // fields at the front of the object are read.
    const ColorTransform ct = isRoot || node.hasPlainColor() ? parentCt : node.colorTransform().concat(parentCt);
    if (NodeLook::fullyTransparent(ct)) return;
    if (node.drawnPlainly()) {
        const Matrix toDevice = isRoot ? parentToDevice : node.transformMatrix().concat(parentToDevice);
        if (toDevice.isInvertible()) drawContent(cr, node, toDevice, ct);
        return;
    }
    Matrix toDevice =
        isRoot ? (node.scrollRect() ? Matrix::translation(-node.scrollRect()->x, -node.scrollRect()->y)
                                    : Matrix{})
                     .concat(parentToDevice)
               : NodeLook::contentToParent(node).concat(parentToDevice);
    if (!toDevice.isInvertible()) return;
    const auto& scroll = node.scrollRect();
    if (scroll) {
        ++scrollClips_;
        cairo_save(cr);
        CairoPaint::setMatrix(cr, toDevice);
        cairo_rectangle(cr, scroll->x, scroll->y, scroll->width, scroll->height);
        cairo_clip(cr);
    }
    if (node.mask() && !asMask) {
        drawMasked(cr, node, toDevice, ct);
    } else {
        drawContent(cr, node, toDevice, ct);
    }
    if (scroll) {
        cairo_restore(cr);
        --scrollClips_;
    }
}

CachedLookPainter::Drawing Renderer::drawing(cairo_t* cr) const {
    return {canBlit(cr), zooming_};
}

bool Renderer::canBlit(cairo_t* cr) const {
    return blitting_ && scrollClips_ == 0 && cairo_get_group_target(cr) == surface_;
}

void Renderer::drawMasked(cairo_t* cr, const DisplayObject& node, const Matrix& toDevice,
                          const ColorTransform& ct) {
    const DisplayObject& mask = *node.mask();
    const Matrix maskParent = mask.parent() ? mask.parent()->concatenatedMatrix() : Matrix{};
    const Matrix maskToDevice = maskParent.concat(rootToDevice_);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Nothing shows outside the mask: both groups need only its whole-pixel box, not the whole frame.
    const Rect box =
        NodeLook::contentToParent(mask).concat(maskToDevice).transformRect(mask.getBounds(&mask));
    if (box.isEmpty()) {
        cairo_restore(cr);
        return;
    }
    const double x0 = std::floor(box.x - 2), y0 = std::floor(box.y - 2);
    cairo_rectangle(cr, x0, y0, std::ceil(box.right() + 2) - x0, std::ceil(box.bottom() + 2) - y0);
    cairo_clip(cr);
    cairo_push_group(cr);
    drawContent(cr, node, toDevice, ct);
    cairo_pattern_t* content = cairo_pop_group(cr);
    cairo_push_group(cr);
    drawNode(cr, mask, maskToDevice, {}, true, false);
    cairo_pattern_t* coverage = cairo_pop_group(cr);
    cairo_set_source(cr, content);
    cairo_mask(cr, coverage);
    cairo_pattern_destroy(coverage);
    cairo_pattern_destroy(content);
    cairo_restore(cr);
}

void Renderer::drawContent(cairo_t* cr, const DisplayObject& node, const Matrix& toDevice,
                           const ColorTransform& ct) {
    auto offSurface = [&](const Rect& local) {
        // Only the frame has a known size; other targets (groups, pictures drawn into) draw everything.
        return frameTarget_ && cairo_get_target(cr) == frameTarget_ &&
               toDevice.transformRect(local).intersected(frameArea_).isEmpty();
    };
    switch (node.kind()) {
        case DisplayObject::Kind::Shape:
        case DisplayObject::Kind::Sprite:
        case DisplayObject::Kind::MovieClip:
        case DisplayObject::Kind::Stage: {
            if (looks_->drawGroup(cr, drawing(cr), node, toDevice, ct)) break;
            // Within a zooming container looks are drawn from the rasters of zoom steps, scaled.
            const bool outerZooming = zooming_;
            zooming_ = zooming_ || zooms(node, toDevice);
            const Graphics* graphics = NodeLook::graphicsOf(node);
            if (graphics && !graphics->empty() && !offSurface(graphics->bounds())) {
                const Graphics& g = *graphics;
                auto paint = [&g](cairo_t* c, const ColorTransform& with) {
                    GraphicsPainter(c, with).paint(g);
                };
                bool cached = looks_->draw(
                    cr, drawing(cr), &g, g.version(), [&g] { return g.bounds(); }, toDevice, ct,
                    [&g] { return LookHash::of(g); }, [&](cairo_t* c) { paint(c, {}); });
                if (!cached) {
                    CairoPaint::setMatrix(cr, toDevice);
                    paint(cr, ct);
                }
            }
            if (node.isContainer()) {
                for (const auto& child : static_cast<const DisplayObjectContainer&>(node).children()) {
                    drawNode(cr, *child, toDevice, ct, false, false);
                }
            }
            zooming_ = outerZooming;
            break;
        }
        case DisplayObject::Kind::Bitmap: {
            const auto& data = static_cast<const Bitmap&>(node).bitmapData();
            if (!data || offSurface(data->rect())) break;
            cairo_surface_t* source = data->surface();
            double alpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
            if (!ct.isAlphaOnly()) {
                source = cache_->tinted(cache_->entry(&node), source, data->version(), ct);
                alpha = 1;
            }
            const bool smooth = static_cast<const Bitmap&>(node).smoothing();
            // During a pinch the many small pictures go straight to the pixels.
            if (zooming_ && canBlit(cr) && blitter_->overTransformed(source, toDevice, smooth, alpha)) break;
            CairoPaint::setMatrix(cr, toDevice);
            cairo_set_source_surface(cr, source, 0, 0);
            bool exact = toDevice.isAxisAligned() && toDevice.a == 1 && toDevice.d == 1;
            cairo_pattern_set_filter(cairo_get_source(cr),
                                     smooth && !exact ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
            cairo_rectangle(cr, 0, 0, data->width(), data->height());
            if (alpha >= 1) {
                cairo_fill(cr);
            } else {
                cairo_clip(cr);
                cairo_paint_with_alpha(cr, alpha);
                cairo_reset_clip(cr);
            }
            break;
        }
        case DisplayObject::Kind::TextField: {
            const auto& field = static_cast<const TextField&>(node);
            Rect box = field.ownContentBounds();
            if (box.isEmpty() || offSurface(box)) break;
            if (looks_->draw(
                    cr, drawing(cr), &field, field.layoutVersion(), [box] { return box; }, toDevice, ct,
                    [&field] { return LookHash::of(field); },
                    [&field](cairo_t* c) { TextFieldPainter::paint(c, field, {}); })) {
                break;
            }
            TextFieldPainter::paintAt(cr, field, toDevice, ct);
            break;
        }
    }
}

bool Renderer::zooms(const DisplayObject& node, const Matrix& toDevice) {
    if (node.kind() == DisplayObject::Kind::Stage || !node.isContainer() || !frameTarget_) return false;
    // A zoom is a change of scale on the zooming container itself: one at its parent's scale is left to
    // the ancestor that zooms, so the many plain containers cost no look-up.
    const Matrix& own = node.transformMatrix();
    if (own.a == 1 && own.b == 0 && own.c == 0 && own.d == 1) return false;
    RenderCache::Zoom& z = cache_->zoom(&node);
    const Matrix linear{toDevice.a, toDevice.b, toDevice.c, toDevice.d, 0, 0};
    // As for single looks: from the second change of scale in a row; the first still frame draws as usual.
    // A container seen for the first time has not changed its scale.
    const bool seen = z.lastDrawn != 0;
    const bool changed = seen && !(linear == z.drawnLinear);
    const bool zooming = changed && z.linearChangedAt + 1 == cache_->frame();
    if (changed) z.linearChangedAt = cache_->frame();
    z.drawnLinear = linear;
    z.lastDrawn = cache_->frame();
    return zooming;
}

int Renderer::stride() const {
    return surface_ ? cairo_image_surface_get_stride(surface_) : 0;
}

const unsigned char* Renderer::pixels() const {
    return surface_ ? cairo_image_surface_get_data(surface_) : nullptr;
}

std::uint32_t Renderer::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels() + y * stride());
    std::uint32_t p = row[x];
    std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    auto ch = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

bool Renderer::writePng(const std::string& path) const {
    return surface_ && cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::uint64_t Renderer::rasterisations() const {
    return cache_->rasterisations();
}

size_t Renderer::cachedEntries() const {
    return cache_->size();
}

size_t Renderer::cachedRasters() const {
    return cache_->rasterCount();
}

size_t Renderer::cachedBytes() const {
    return cache_->bytes();
}

}  // namespace tovinka::platform
