#include "platform/render/Renderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/core/Clock.h"
#include "platform/render/NativeViewPainter.h"
#include "platform/render/PangoTextLayout.h"
#include "platform/render/PixelBlitter.h"
#include "platform/render/RenderCache.h"
#include "platform/sdk/NativeViewLayer.h"

namespace tovinka::platform {
namespace {

// Larger rasters are not worth keeping; such content is drawn directly every frame.
constexpr double kMaxCachedPixels = 2048.0 * 2048.0;
// Sub-pixel positions a raster is made for, per pixel and axis.
constexpr double kPhaseSteps = 4;
// A raster drawn at another scale during a zoom stays within this factor of the scale it was made at.
constexpr double kMinRescale = 0.5;
constexpr double kMaxRescale = 2;
// Frames before a zooming subtree whose content was seen changing is looked at again.
constexpr std::uint64_t kSubtreeRetryFrames = 8;

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

Matrix contentToParent(const DisplayObject& o) {
    const Matrix& m = o.transformMatrix();
    if (!o.scrollRect()) return m;
    return Matrix::translation(-o.scrollRect()->x, -o.scrollRect()->y).concat(m);
}

void setColor(cairo_t* cr, std::uint32_t rgb, double alpha, const ColorTransform& ct) {
    auto ch = [](double v, double mul, double off) { return std::clamp(v * mul + off, 0.0, 255.0) / 255.0; };
    cairo_set_source_rgba(cr, ch((rgb >> 16) & 0xFF, ct.redMultiplier, ct.redOffset),
                          ch((rgb >> 8) & 0xFF, ct.greenMultiplier, ct.greenOffset),
                          ch(rgb & 0xFF, ct.blueMultiplier, ct.blueOffset),
                          ch(alpha * 255, ct.alphaMultiplier, ct.alphaOffset));
}

// Replays Graphics commands onto Cairo: each fill region is filled (even-odd) when it ends, and the lines
// drawn while it was open are stroked over it.
class GraphicsPainter {
public:
    GraphicsPainter(cairo_t* cr, const ColorTransform& ct) : cr_(cr), ct_(ct) {}

    void paint(const Graphics& g) {
        using Op = Graphics::Command::Op;
        for (const auto& c : g.commands()) {
            switch (c.op) {
                case Op::LineStyle:
                    lineWidth_ = c.a;
                    lineRgb_ = std::uint32_t(c.b);
                    lineAlpha_ = c.c;
                    runOpen_ = false;
                    break;
                case Op::BeginFill:
                    if (filling_) endRegion();
                    strokeRuns();
                    filling_ = true;
                    fillRgb_ = std::uint32_t(c.a);
                    fillAlpha_ = c.b;
                    fill_.push_back({Seg::Move, 0, 0, pen_.x, pen_.y});
                    break;
                case Op::EndFill:
                    if (filling_) endRegion();
                    filling_ = false;
                    break;
                case Op::MoveTo:
                    pen_ = {c.a, c.b};
                    if (filling_) fill_.push_back({Seg::Move, 0, 0, c.a, c.b});
                    runOpen_ = false;
                    break;
                case Op::LineTo:
                    segment({Seg::Line, 0, 0, c.a, c.b});
                    break;
                case Op::CurveTo:
                    segment({Seg::Curve, c.a, c.b, c.c, c.d});
                    break;
            }
        }
        if (filling_) endRegion();
        strokeRuns();
    }

private:
    struct Seg {
        enum Kind { Move, Line, Curve } kind;
        double cx, cy, x, y;
    };
    struct Run {
        double width;
        std::uint32_t rgb;
        double alpha;
        std::vector<Seg> segs;
    };

    void segment(const Seg& s) {
        if (filling_) fill_.push_back(s);
        if (!std::isnan(lineWidth_)) {
            if (!runOpen_) {
                runs_.push_back({lineWidth_, lineRgb_, lineAlpha_, {{Seg::Move, 0, 0, pen_.x, pen_.y}}});
                runOpen_ = true;
            }
            runs_.back().segs.push_back(s);
        }
        pen_ = {s.x, s.y};
    }

    void trace(const std::vector<Seg>& segs, bool close) {
        cairo_new_path(cr_);
        Point at;
        bool open = false;
        for (const auto& s : segs) {
            if (s.kind == Seg::Move) {
                if (open && close) cairo_close_path(cr_);
                cairo_move_to(cr_, s.x, s.y);
                open = false;
            } else if (s.kind == Seg::Line) {
                cairo_line_to(cr_, s.x, s.y);
                open = true;
            } else {
                // The quadratic as a cubic: control points two thirds of the way to the quadratic one.
                cairo_curve_to(cr_, at.x + 2.0 / 3 * (s.cx - at.x), at.y + 2.0 / 3 * (s.cy - at.y),
                               s.x + 2.0 / 3 * (s.cx - s.x), s.y + 2.0 / 3 * (s.cy - s.y), s.x, s.y);
                open = true;
            }
            at = {s.x, s.y};
        }
        if (open && close) cairo_close_path(cr_);
    }

    void endRegion() {
        if (fill_.size() > 1) {
            trace(fill_, true);
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            setColor(cr_, fillRgb_, fillAlpha_, ct_);
            cairo_fill(cr_);
        }
        fill_.clear();
        strokeRuns();
    }

    void strokeRuns() {
        for (const auto& run : runs_) {
            if (run.segs.size() < 2) continue;
            trace(run.segs, false);
            double width = run.width;
            if (width <= 0) {
                double dx = 1, dy = 0;
                cairo_device_to_user_distance(cr_, &dx, &dy);
                width = std::hypot(dx, dy);
            }
            cairo_set_line_width(cr_, width);
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            setColor(cr_, run.rgb, run.alpha, ct_);
            cairo_stroke(cr_);
        }
        runs_.clear();
        runOpen_ = false;
    }

    cairo_t* cr_;
    const ColorTransform& ct_;
    Point pen_;
    bool filling_ = false;
    std::uint32_t fillRgb_ = 0;
    double fillAlpha_ = 1;
    std::vector<Seg> fill_;
    double lineWidth_ = NAN;
    std::uint32_t lineRgb_ = 0;
    double lineAlpha_ = 1;
    std::vector<Run> runs_;
    bool runOpen_ = false;
};

void paintTextField(cairo_t* cr, const TextField& field, const ColorTransform& ct) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, field.boxWidth(), field.boxHeight());
    cairo_clip(cr);
    if (field.background()) {
        setColor(cr, field.backgroundColor(), 1, ct);
        cairo_paint(cr);
    }
    Point origin = field.layoutOrigin();
    cairo_move_to(cr, origin.x, origin.y);
    // The renderer's layer installs the Pango engine, so every field's layout is a Pango one.
    if (const auto* pango = dynamic_cast<const PangoTextLayout*>(&field.layout()))
        pango_cairo_show_layout(cr, pango->pangoLayout());
    cairo_restore(cr);
    if (field.border()) {
        cairo_rectangle(cr, 0.5, 0.5, std::max(field.boxWidth() - 1, 0.0),
                        std::max(field.boxHeight() - 1, 0.0));
        cairo_set_line_width(cr, 1);
        setColor(cr, field.borderColor(), 1, ct);
        cairo_stroke(cr);
    }
}

// A 64-bit hash of what a picture shows, fed word by word: looks with equal hashes share one raster.
class ContentHash {
public:
    explicit ContentHash(std::uint64_t kind) { word(kind); }
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, p, 8);
            word(w);
        }
        std::uint64_t tail = size;
        for (size_t i = 0; i < size; ++i) tail = (tail << 8) | p[i];
        word(tail);
    }
    void add(double value) {
        std::uint64_t w = 0;
        std::memcpy(&w, &value, sizeof value);
        word(w);
    }
    void add(std::uint64_t value) { word(value); }
    void add(std::uint32_t value) { word(value); }
    void add(bool value) { word(value ? 1 : 2); }
    template <typename E>
        requires std::is_enum_v<E>
    void add(E value) {
        word(static_cast<std::uint64_t>(value));
    }
    std::uint64_t value() const {
        // splitmix64's finaliser spreads every input bit over the result.
        std::uint64_t z = value_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    void word(std::uint64_t w) { value_ = (value_ ^ w) * 0x100000001b3ULL + (value_ >> 29); }

    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

std::uint64_t hashOf(const Graphics& g) {
    ContentHash h(1);
    for (const auto& c : g.commands()) {
        h.add(c.op);
        for (double v : {c.a, c.b, c.c, c.d}) h.add(v);
    }
    return h.value();
}

std::uint64_t hashOf(const TextField& field) {
    ContentHash h(2);
    // The layout's own serialisation holds its text, attributes, fonts, width and wrapping.
    if (const auto* pango = dynamic_cast<const PangoTextLayout*>(&field.layout())) {
        GBytes* layout = pango_layout_serialize(pango->pangoLayout(), PANGO_LAYOUT_SERIALIZE_DEFAULT);
        gsize size = 0;
        const void* data = g_bytes_get_data(layout, &size);
        h.bytes(data, size);
        g_bytes_unref(layout);
    } else {
        h.add(field.layoutVersion());
    }
    Point origin = field.layoutOrigin();
    for (double v : {origin.x, origin.y, field.boxWidth(), field.boxHeight()}) h.add(v);
    h.add(field.background());
    h.add(field.backgroundColor());
    h.add(field.border());
    h.add(field.borderColor());
    return h.value();
}

// A child that a group raster can hold: a plain shape or text field, drawn where it stands.
bool groupLeaf(const DisplayObject& child) {
    const auto kind = child.kind();
    return (kind == DisplayObject::Kind::Shape || kind == DisplayObject::Kind::TextField) && !child.mask() &&
           !child.maskedObject() && !child.scrollRect();
}

void addMatrix(ContentHash& h, const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h.add(v);
}

void addColorTransform(ContentHash& h, const ColorTransform& ct) {
    for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier, ct.redOffset,
                     ct.greenOffset, ct.blueOffset, ct.alphaOffset}) {
        h.add(v);
    }
}

// A group's child: what it shows (a version or a content hash), whether, where and how tinted.
void addLeaf(ContentHash& h, const DisplayObject& child, std::uint64_t shows) {
    h.add(shows);
    h.add(child.visible());
    addMatrix(h, child.transformMatrix());
    addColorTransform(h, child.colorTransform());
}

// Draws a text field through the matrix, its alpha over the whole field.
void paintTextFieldAt(cairo_t* cr, const TextField& field, const Matrix& toDevice, const ColorTransform& ct) {
    setMatrix(cr, toDevice);
    if (ct.alphaMultiplier < 1) {
        cairo_push_group(cr);
        paintTextField(cr, field, ct);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::max(ct.alphaMultiplier, 0.0));
    } else {
        paintTextField(cr, field, ct);
    }
}

const Graphics* graphicsOf(const DisplayObject& node) {
    switch (node.kind()) {
        case DisplayObject::Kind::Shape:
            return &static_cast<const Shape&>(node).graphics();
        case DisplayObject::Kind::Sprite:
        case DisplayObject::Kind::MovieClip:
            return &static_cast<const Sprite&>(node).graphics();
        default:
            return nullptr;
    }
}

// The factor that takes the linear part `was` to that of `now` when it is a uniform change of scale
// within the range a raster may be drawn at; 0 otherwise (a stretch or rotation changes its shape).
double uniformRatio(const Matrix& was, const Matrix& now) {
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

bool fullyTransparent(const ColorTransform& ct) {
    return ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0;
}

// Feeds what a subtree below its root shows into h (the root's own transform and colour transform
// excluded) and marks the cached looks in it as drawn this frame at their device linear parts, so that
// they stay ready for the frame in which the subtree is drawn as usual again. False when the subtree
// cannot be drawn as one raster: a mask outside it.
bool addSubtree(ContentHash& h, RenderCache& cache, const DisplayObject& node, const DisplayObject& root,
                const Matrix& linear) {
    h.add(node.kind());
    h.add(node.visible());
    if (!node.visible()) return true;
    if (&node != &root) {
        addMatrix(h, contentToParent(node));
        addColorTransform(h, node.colorTransform());
    }
    if (const auto& scroll = node.scrollRect()) {
        for (double v : {scroll->x, scroll->y, scroll->width, scroll->height}) h.add(v);
    }
    if (const auto& mask = node.mask()) {
        const DisplayObject* up = mask.get();
        while (up && up != &root) up = up->parent();
        if (!up) return false;
        h.add(reinterpret_cast<std::uintptr_t>(mask.get()));
    }
    h.add(node.maskedObject() != nullptr);
    cache.touch(&node, linear);
    switch (node.kind()) {
        case DisplayObject::Kind::Bitmap: {
            const auto& bitmap = static_cast<const Bitmap&>(node);
            h.add(reinterpret_cast<std::uintptr_t>(bitmap.bitmapData().get()));
            h.add(bitmap.bitmapData() ? bitmap.bitmapData()->version() : 0);
            h.add(bitmap.smoothing());
            break;
        }
        case DisplayObject::Kind::TextField: {
            const auto& field = static_cast<const TextField&>(node);
            h.add(field.layoutVersion());
            for (double v : {field.boxWidth(), field.boxHeight()}) h.add(v);
            h.add(field.background());
            h.add(field.backgroundColor());
            h.add(field.border());
            h.add(field.borderColor());
            break;
        }
        default:
            if (const Graphics* graphics = graphicsOf(node)) {
                h.add(graphics->version());
                cache.touch(graphics, linear);
            }
            break;
    }
    if (!node.isContainer()) return true;
    const auto& children = static_cast<const DisplayObjectContainer&>(node).children();
    h.add(std::uint64_t(children.size()));
    for (const auto& child : children) {
        const Matrix m = contentToParent(*child).concat(linear);
        if (!addSubtree(h, cache, *child, root, {m.a, m.b, m.c, m.d, 0, 0})) return false;
    }
    return true;
}

}  // namespace

Renderer::Renderer() : cache_(std::make_unique<RenderCache>()), blitter_(std::make_unique<PixelBlitter>()) {}

Renderer::~Renderer() {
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
    cullTarget_ = target;
    cullArea_ = {0, 0, double(width_), double(height_)};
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
    if (!isRoot && (!node.visible() || (node.maskedObject() && !asMask))) return;
    ColorTransform ct = isRoot ? parentCt : node.colorTransform().concat(parentCt);
    if (fullyTransparent(ct)) return;
    Matrix toDevice =
        isRoot ? (node.scrollRect() ? Matrix::translation(-node.scrollRect()->x, -node.scrollRect()->y)
                                    : Matrix{})
                     .concat(parentToDevice)
               : contentToParent(node).concat(parentToDevice);
    if (!toDevice.isInvertible()) return;
    const auto& scroll = node.scrollRect();
    if (scroll) {
        ++scrollClips_;
        cairo_save(cr);
        setMatrix(cr, toDevice);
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
    const Rect box = contentToParent(mask).concat(maskToDevice).transformRect(mask.getBounds(&mask));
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
        // Only the main image and subtree rasters have a known size; other targets draw everything.
        return cullTarget_ && cairo_get_target(cr) == cullTarget_ &&
               toDevice.transformRect(local).intersected(cullArea_).isEmpty();
    };
    switch (node.kind()) {
        case DisplayObject::Kind::Shape:
        case DisplayObject::Kind::Sprite:
        case DisplayObject::Kind::MovieClip:
        case DisplayObject::Kind::Stage: {
            if (drawCachedGroup(cr, node, toDevice, ct) || drawZoomingSubtree(cr, node, toDevice, ct)) break;
            const Graphics* graphics = graphicsOf(node);
            if (graphics && !graphics->empty() && !offSurface(graphics->bounds())) {
                const Graphics& g = *graphics;
                auto paint = [&g](cairo_t* c, const ColorTransform& with) {
                    GraphicsPainter(c, with).paint(g);
                };
                bool cached = drawCachedShape(
                    cr, &g, g.version(), [&g] { return g.bounds(); }, toDevice, ct, [&g] { return hashOf(g); },
                    [&](cairo_t* c) { paint(c, {}); });
                if (!cached) {
                    setMatrix(cr, toDevice);
                    paint(cr, ct);
                }
            }
            if (node.isContainer()) {
                for (const auto& child : static_cast<const DisplayObjectContainer&>(node).children()) {
                    drawNode(cr, *child, toDevice, ct, false, false);
                }
            }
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
            setMatrix(cr, toDevice);
            cairo_set_source_surface(cr, source, 0, 0);
            bool exact = toDevice.isAxisAligned() && toDevice.a == 1 && toDevice.d == 1;
            cairo_pattern_set_filter(cairo_get_source(cr),
                                     static_cast<const Bitmap&>(node).smoothing() && !exact
                                         ? CAIRO_FILTER_BILINEAR
                                         : CAIRO_FILTER_NEAREST);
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
            if (drawCachedShape(
                    cr, &field, field.layoutVersion(), [box] { return box; }, toDevice, ct,
                    [&field] { return hashOf(field); }, [&field](cairo_t* c) { paintTextField(c, field, {}); })) {
                break;
            }
            paintTextFieldAt(cr, field, toDevice, ct);
            break;
        }
    }
}

bool Renderer::drawCachedGroup(cairo_t* cr, const DisplayObject& node, const Matrix& toDevice,
                               const ColorTransform& ct) {
    if (node.kind() == DisplayObject::Kind::Stage || !node.isContainer()) return false;
    const auto& children = static_cast<const DisplayObjectContainer&>(node).children();
    if (children.empty()) return false;
    const Graphics* graphics = graphicsOf(node);
    ContentHash version(3);
    version.add(graphics->version());
    addColorTransform(version, ct);
    for (const auto& child : children) {
        if (!groupLeaf(*child)) return false;
        addLeaf(version, *child,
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
        h.add(hashOf(group.graphics));
        addColorTransform(h, group.ct);
        for (const auto& child : group.children) {
            addLeaf(h, *child,
                    child->kind() == DisplayObject::Kind::Shape
                        ? hashOf(static_cast<const Shape&>(*child).graphics())
                        : hashOf(static_cast<const TextField&>(*child)));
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
            if (!child->visible() || fullyTransparent(childCt)) continue;
            const Matrix childToRaster = child->transformMatrix().concat(groupToRaster);
            if (child->kind() == DisplayObject::Kind::Shape) {
                setMatrix(c, childToRaster);
                GraphicsPainter(c, childCt).paint(static_cast<const Shape&>(*child).graphics());
            } else {
                paintTextFieldAt(c, static_cast<const TextField&>(*child), childToRaster, childCt);
            }
        }
    };
    return drawCachedShape(
        cr, &node, version.value(), [&node] { return node.getBounds(&node); }, toDevice, ColorTransform{},
        content, paint);
}

bool Renderer::drawZoomingSubtree(cairo_t* cr, const DisplayObject& node, const Matrix& toDevice,
                                  const ColorTransform& ct) {
    if (inSubtreeRaster_ || node.kind() == DisplayObject::Kind::Stage || !node.isContainer() || !frameTarget_ ||
        cairo_get_target(cr) != frameTarget_) {
        return false;
    }
    // A zoom is a change of scale on the zooming container itself: one at its parent's scale is left to
    // the ancestor that zooms, so the many plain containers cost no look-up.
    const Matrix& own = node.transformMatrix();
    if (own.a == 1 && own.b == 0 && own.c == 0 && own.d == 1) return false;
    RenderCache::Subtree& z = cache_->subtree(&node);
    const Matrix linear{toDevice.a, toDevice.b, toDevice.c, toDevice.d, 0, 0};
    // As for single looks: from the second change of scale in a row; the first still frame draws as usual.
    const bool changed = !(linear == z.drawnLinear);
    const bool zooming = changed && z.linearChangedAt + 1 == cache_->frame();
    if (changed) z.linearChangedAt = cache_->frame();
    z.drawnLinear = linear;
    if (!zooming) {
        z.raster.reset();
        z.seenHash = 0;
        return false;
    }
    // Content seen changing is looked at again only some frames later, so an animated subtree costs
    // no walk every frame.
    if (!z.raster && cache_->frame() < z.retryAt) return false;
    ContentHash h(5);
    addColorTransform(h, ct);
    if (!addSubtree(h, *cache_, node, node, linear)) return false;
    const std::uint64_t hash = h.value();
    // Content that changed since it was last looked at is drawn as usual; a raster is made once it holds still.
    const bool steady = hash == z.seenHash;
    z.seenHash = hash;
    if (z.raster && z.hash == hash && drawSubtreeRaster(cr, z, toDevice)) return true;
    if (!steady) {
        z.raster.reset();
        z.retryAt = cache_->frame() + kSubtreeRetryFrames;
        return false;
    }
    if (!makeSubtreeRaster(cr, node, toDevice, ct, z)) return false;
    z.hash = hash;
    return drawSubtreeRaster(cr, z, toDevice);
}

bool Renderer::makeSubtreeRaster(cairo_t* cr, const DisplayObject& node, const Matrix& toDevice,
                                 const ColorTransform& ct, RenderCache::Subtree& z) {
    z.raster.reset();
    z.bounds = node.getBounds(&node);
    // The frame and half of it again on every side, so that zooming out shows what it held.
    const Rect reach{-width_ / 2.0, -height_ / 2.0, 2.0 * width_, 2.0 * height_};
    const Rect device = toDevice.transformRect(z.bounds).intersected(reach);
    if (device.isEmpty()) return false;
    const double x0 = std::floor(device.x - 2), y0 = std::floor(device.y - 2);
    const double x1 = std::ceil(device.right() + 2), y1 = std::ceil(device.bottom() + 2);
    if ((x1 - x0) * (y1 - y0) > kMaxCachedPixels) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(x1 - x0), int(y1 - y0));
    cairo_t* rc = cairo_create(surface);
    const Matrix shift = Matrix::translation(-x0, -y0);
    const Matrix savedRoot = rootToDevice_;
    cairo_surface_t* savedTarget = cullTarget_;
    const Rect savedArea = cullArea_;
    rootToDevice_ = rootToDevice_.concat(shift);
    cullTarget_ = surface;
    cullArea_ = {0, 0, x1 - x0, y1 - y0};
    inSubtreeRaster_ = true;
    drawContent(rc, node, toDevice.concat(shift), ct);
    inSubtreeRaster_ = false;
    rootToDevice_ = savedRoot;
    cullTarget_ = savedTarget;
    cullArea_ = savedArea;
    cairo_destroy(rc);
    cairo_surface_flush(surface);
    z.raster = std::make_unique<RenderCache::Raster>();
    z.raster->surface = surface;
    z.raster->offsetX = x0 - toDevice.tx;
    z.raster->offsetY = y0 - toDevice.ty;
    z.linear = {toDevice.a, toDevice.b, toDevice.c, toDevice.d, 0, 0};
    cache_->countRasterisation();
    return true;
}

bool Renderer::drawSubtreeRaster(cairo_t* cr, RenderCache::Subtree& z, const Matrix& toDevice) {
    const double ratio = uniformRatio(z.linear, toDevice);
    if (ratio <= 0) return false;
    const RenderCache::Raster& r = *z.raster;
    const double x = toDevice.tx + ratio * r.offsetX, y = toDevice.ty + ratio * r.offsetY;
    const double w = ratio * cairo_image_surface_get_width(r.surface);
    const double h = ratio * cairo_image_surface_get_height(r.surface);
    // What shows of the subtree must lie within the raster, or it is made anew.
    const Rect shows = toDevice.transformRect(z.bounds).intersected(cullArea_);
    if (shows.isEmpty()) return true;
    if (shows.x < x - 1 || shows.y < y - 1 || shows.right() > x + w + 1 || shows.bottom() > y + h + 1) return false;
    // At its own scale and a whole-pixel place it is a plain copy.
    const double px = std::round(x), py = std::round(y);
    if (ratio == 1 && std::abs(x - px) < 1e-6 && std::abs(y - py) < 1e-6) {
        if (canBlit(cr)) {
            blitter_->over(r.surface, z.raster->image, int(px), int(py), 1);
        } else {
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_set_source_surface(cr, r.surface, px, py);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        return true;
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, ratio, ratio);
    cairo_set_source_surface(cr, r.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

bool Renderer::drawCachedShape(cairo_t* cr, const void* key, std::uint64_t version,
                               const std::function<Rect()>& bounds, const Matrix& toDevice, const ColorTransform& ct,
                               const std::function<std::uint64_t()>& contentHash,
                               const std::function<void(cairo_t*)>& paint) {
    RenderCache::Entry& e = cache_->entry(key);
    Matrix linear{toDevice.a, toDevice.b, toDevice.c, toDevice.d, 0, 0};
    // A scale that changes frame after frame (a pinch) draws the raster it has, scaled; the first frame
    // at a steady scale rasterises anew, so still pictures stay sharp.
    const bool zooming = cache_->noteDrawn(e, linear);
    if (zooming && e.version == version && e.raster && drawRescaled(cr, e, toDevice, ct)) return true;
    if (e.version != version || !(e.linear == linear)) {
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
        const double phaseX = placed.tx - std::floor(placed.tx);
        const double phaseY = placed.ty - std::floor(placed.ty);
        // Every look goes through its raster, even on its first frame: the pixels then depend on the
        // look alone, never on what was drawn before.
        e.raster = cache_->findRaster(e.contentHash, linear, phaseX, phaseY);
        if (!e.raster) {
            Rect device = placed.transformRect(bounds());
            double x0 = std::floor(device.x - 1), y0 = std::floor(device.y - 1);
            double x1 = std::ceil(device.right() + 1), y1 = std::ceil(device.bottom() + 1);
            if ((x1 - x0) * (y1 - y0) > kMaxCachedPixels) return false;
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(x1 - x0), int(y1 - y0));
            cairo_t* rc = cairo_create(surface);
            Matrix local = placed;
            local.tx -= x0;
            local.ty -= y0;
            setMatrix(rc, local);
            paint(rc);
            cairo_destroy(rc);
            cairo_surface_flush(surface);
            e.raster = cache_->addRaster(e.contentHash, linear, phaseX, phaseY, surface, x0 - placed.tx,
                                         y0 - placed.ty);
            cache_->countRasterisation();
        }
        // Same phase as the raster's: the sum is a whole pixel.
        e.anchorX = std::round(toDevice.tx + e.raster->offsetX);
        e.anchorY = std::round(toDevice.ty + e.raster->offsetY);
        e.tx = toDevice.tx;
        e.ty = toDevice.ty;
    } else {
        e.raster->lastUsed = cache_->frame();
    }
    // Moved since attaching: shift by whole pixels so the raster stays sharp.
    double px = e.anchorX + std::round(toDevice.tx - e.tx), py = e.anchorY + std::round(toDevice.ty - e.ty);
    cairo_surface_t* source = e.raster->surface;
    double alpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    if (!ct.isAlphaOnly()) {
        source = cache_->tinted(e, source, e.version, ct);
        alpha = 1;
    }
    if (source == e.raster->surface && canBlit(cr)) {
        blitter_->over(source, e.raster->image, int(px), int(py), alpha);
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

bool Renderer::drawRescaled(cairo_t* cr, RenderCache::Entry& e, const Matrix& toDevice, const ColorTransform& ct) {
    const double ratio = uniformRatio(e.linear, toDevice);
    if (ratio <= 0) return false;
    e.raster->lastUsed = cache_->frame();
    cairo_surface_t* source = e.raster->surface;
    double alpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    if (!ct.isAlphaOnly()) {
        source = cache_->tinted(e, source, e.version, ct);
        alpha = 1;
    }
    // The raster's pixel 0,0 lies at its offset from the content's origin, scaled with it.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_translate(cr, toDevice.tx + ratio * e.raster->offsetX, toDevice.ty + ratio * e.raster->offsetY);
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
