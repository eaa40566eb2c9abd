/*
 * Holds pixels in a Cairo image surface and converts between its premultiplied form and plain
 * ARGB. Mutators call keepPixels(), change the surface, force alpha to 255 on opaque images and
 * take a new version number. Images from painted() start with a size and a painter only;
 * paintNow() makes their pixels and enters them in a process-wide list ordered by use.
 * trimPaintedPixels() frees pixels from the back of that list, which is possible because the
 * painter can make them again.
 */
#include "platform/display/BitmapData.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/VersionCounter.h"
#include "platform/render/Renderer.h"

namespace tovinka::platform {
namespace {

// Scales each channel by alpha, rounding to nearest: 0x80FF0000 gives (255 * 128 + 127) / 255 =
// 128 for red, so 0x80800000 is stored.
std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    auto ch = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (ch((argb >> 16) & 0xFF) << 16) | (ch((argb >> 8) & 0xFF) << 8) | ch(argb & 0xFF);
}

// Undoes premultiply() as far as rounding allows. At low alpha the colour is coarse: with alpha 1,
// red 200 is stored as 1 and comes back as 255. Alpha 0 returns early, since it would divide by
// zero, and min() holds a channel larger than its alpha to 255.
std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto ch = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillARGB)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), transparent_(transparent) {
    if (width < 1 || height < 1) {
        Log::write("BitmapData: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " raised to 1x1");
    }
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    // Also gives the image its first version. On an opaque image the default fill of 0 becomes
    // black, because fillRect() forces the alpha.
    fillRect(rect(), fillARGB);
}

// Owns the surface from here on, whatever happens: it is kept, or destroyed once converted or
// found unusable, so the caller must not destroy it.
BitmapData::BitmapData(cairo_surface_t* surface, bool transparent) : transparent_(transparent) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        Log::write("BitmapData: unusable surface replaced by a 1x1 image");
        if (surface) cairo_surface_destroy(surface);
        width_ = height_ = 1;
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        version_ = VersionCounter::next();
        return;
    }
    width_ = cairo_image_surface_get_width(surface);
    height_ = cairo_image_surface_get_height(surface);
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
        surface_ = surface;
    } else {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
        cairo_t* cr = cairo_create(surface_);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    makeOpaqueIfNeeded();
    version_ = VersionCounter::next();
}

// Sets only the size and a version; no surface exists until paintNow().
BitmapData::BitmapData(int width, int height, std::function<void(BitmapData&)> painter)
    : painter_(std::move(painter)), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    version_ = VersionCounter::next();
}

std::shared_ptr<BitmapData> BitmapData::painted(int width, int height,
                                                std::function<void(BitmapData&)> painter) {
    // Uses new because make_shared cannot reach the private constructor.
    return std::shared_ptr<BitmapData>(new BitmapData(width, height, std::move(painter)));
}

namespace {

// The painted images holding pixels, most recently used first, and their bytes.
struct PaintedOrder {
    // Raw pointers that own nothing: an image must leave the list before it dies, which the
    // destructor sees to through releasePixels().
    std::list<const BitmapData*> images;
    BitmapData::PaintedPixels pixels{0, 64u << 20, 0, 0};
};

// Never destroyed: images held by other statics are destroyed after it would be.
PaintedOrder& paintedOrder() {
    static auto* order = new PaintedOrder;
    return *order;
}

std::uint64_t bytesOf(cairo_surface_t* surface) {
    return static_cast<std::uint64_t>(cairo_image_surface_get_stride(surface)) *
           static_cast<std::uint64_t>(cairo_image_surface_get_height(surface));
}

}  // namespace

void BitmapData::paintNow() const {
    // A new ARGB32 surface is all zeros: fully transparent, as the filling constructor makes it.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    const std::uint64_t version = version_;
    // While this is set keepPixels() returns at once, so the painter's own drawing calls do not
    // count as edits and do not drop painter_.
    painting_ = true;
    painter_(const_cast<BitmapData&>(*this));
    painting_ = false;
    // Painting makes the image's first content (or the same again), so it is no change a cache must see.
    version_ = version;
    if (!painter_) return;
    auto& order = paintedOrder();
    order.images.push_front(this);
    order_ = order.images.begin();
    resting_ = true;
    order.pixels.bytes += bytesOf(surface_);
    ++order.pixels.pictures;
}

// Moves the image to the front. splice() relinks the node without invalidating order_, which must
// point into the list, so this is valid only while resting_ is true.
void BitmapData::markUsed() const {
    auto& images = paintedOrder().images;
    if (order_ != images.begin()) images.splice(images.begin(), images, order_);
}

// Requires resting_. The byte count is taken before the surface is destroyed, as it is read from
// it. painter_ and version_ stay, so repainting later gives the same image under the same version.
void BitmapData::releasePixels() const {
    auto& order = paintedOrder();
    order.images.erase(order_);
    resting_ = false;
    order.pixels.bytes -= bytesOf(surface_);
    --order.pixels.pictures;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
}

// Turns a painted image into an ordinary one before an edit, since the painter could not reproduce
// the edit after a release. Freed pixels are painted first so that the edit lands on the picture;
// then the image leaves the list and loses its painter, so trimming can no longer reach it.
void BitmapData::keepPixels() {
    if (painting_) return;
    if (!surface_ && painter_) paintNow();
    if (resting_) {
        auto& order = paintedOrder();
        order.images.erase(order_);
        resting_ = false;
        order.pixels.bytes -= bytesOf(surface_);
        --order.pixels.pictures;
    }
    painter_ = nullptr;
}

BitmapData::PaintedPixels BitmapData::paintedPixels() {
    return paintedOrder().pixels;
}

void BitmapData::setPaintedBudget(std::uint64_t bytes) {
    paintedOrder().pixels.budget = bytes;
    trimPaintedPixels();
}

// Frees the least recently used pictures until the total fits. With a budget of 10 MB and three
// pictures of 4 MB, the total drops from 12 to 8 and the loop stops after one.
void BitmapData::trimPaintedPixels() {
    auto& order = paintedOrder();
    while (order.pixels.bytes > order.pixels.budget && !order.images.empty()) {
        order.images.back()->releasePixels();
        ++order.pixels.released;
    }
}

BitmapData::~BitmapData() {
    // releasePixels() nulls surface_, so the next line does not destroy it a second time.
    if (resting_) releasePixels();
    if (surface_) cairo_surface_destroy(surface_);
}

std::shared_ptr<BitmapData> BitmapData::loadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports failure through an error surface rather than null, and that surface must be
    // destroyed too.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        Log::warning("BitmapData: cannot read PNG \"" + path +
                   "\": " + cairo_status_to_string(cairo_surface_status(s)));
        cairo_surface_destroy(s);
        return nullptr;
    }
    return std::make_shared<BitmapData>(s, true);
}

void BitmapData::makeOpaqueIfNeeded() {
    if (transparent_) return;
    cairo_surface_flush(surface());
    unsigned char* data = cairo_image_surface_get_data(surface());
    int stride = cairo_image_surface_get_stride(surface());
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        // The colour is restored before alpha is forced, so half-transparent red 0x80800000
        // becomes full red 0xFFFF0000 and not the darker 0xFF800000. A fully transparent pixel
        // becomes black.
        for (int x = 0; x < width_; ++x) row[x] = unpremultiply(row[x]) | 0xFF000000u;
    }
    cairo_surface_mark_dirty(surface());
}

void BitmapData::markChanged() {
    keepPixels();
    cairo_surface_mark_dirty(surface());
    makeOpaqueIfNeeded();
    version_ = VersionCounter::next();
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface());
    const unsigned char* data = cairo_image_surface_get_data(surface());
    int stride = cairo_image_surface_get_stride(surface());
    return unpremultiply(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    keepPixels();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000u;
    // Cairo needs a flush before its pixels are touched directly and a dirty mark afterwards, or
    // it may work from stale contents.
    cairo_surface_flush(surface());
    unsigned char* data = cairo_image_surface_get_data(surface());
    int stride = cairo_image_surface_get_stride(surface());
    reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = premultiply(argb);
    cairo_surface_mark_dirty_rectangle(surface(), x, y, 1, 1);
    version_ = VersionCounter::next();
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
    keepPixels();
    // Clipping comes before rounding, so the rounded edges stay inside the buffer. A span from 0.4
    // to 10.6 rounds to 0 and 11 and fills columns 0 to 10. Pixels are replaced, not blended, so a
    // transparent colour erases.
    Rect clipped = r.intersected(rect());
    if (clipped.isEmpty()) return;
    if (!transparent_) argb |= 0xFF000000u;
    int x0 = int(std::round(clipped.x)), y0 = int(std::round(clipped.y));
    int x1 = int(std::round(clipped.right())), y1 = int(std::round(clipped.bottom()));
    std::uint32_t p = premultiply(argb);
    cairo_surface_flush(surface());
    unsigned char* data = cairo_image_surface_get_data(surface());
    int stride = cairo_image_surface_get_stride(surface());
    for (int y = y0; y < y1; ++y)
        std::fill_n(reinterpret_cast<std::uint32_t*>(data + y * stride) + x0, x1 - x0, p);
    cairo_surface_mark_dirty(surface());
    version_ = VersionCounter::next();
}

void BitmapData::copyPixels(const BitmapData& source, const Rect& sourceRect, Point destPoint) {
    keepPixels();
    Rect src = sourceRect.intersected(source.rect());
    if (src.isEmpty()) return;
    // Moves the destination by whatever was clipped off the source's left and top. A sourceRect at
    // x -10 copied to x 5 starts at source column 0, so dx is 5 + (0 + 10) = 15.
    double dx = destPoint.x + (src.x - sourceRect.x), dy = destPoint.y + (src.y - sourceRect.y);
    Rect dest = Rect{dx, dy, src.width, src.height}.intersected(rect());
    if (dest.isEmpty()) return;
    cairo_t* cr = cairo_create(surface());
    // SOURCE replaces alpha as well as colour; the default operator would blend the source over
    // the old pixels.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source.surface(), dx - src.x, dy - src.y);
    cairo_rectangle(cr, dest.x, dest.y, dest.width, dest.height);
    cairo_fill(cr);
    cairo_destroy(cr);
    makeOpaqueIfNeeded();
    version_ = VersionCounter::next();
}

void BitmapData::draw(const DisplayObject& source, const Matrix* matrix) {
    keepPixels();
    cairo_t* cr = cairo_create(surface());
    Renderer renderer;
    renderer.renderObject(cr, source, matrix ? *matrix : Matrix{});
    cairo_destroy(cr);
    // Blending may leave partial alpha, so an opaque image is made solid again before the new
    // version is taken.
    makeOpaqueIfNeeded();
    version_ = VersionCounter::next();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
    copy->copyPixels(*this, rect(), {0, 0});
    return copy;
}

bool BitmapData::writePng(const std::string& path) const {
    return cairo_surface_write_to_png(surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> BitmapData::encodePng() const {
    std::vector<uint8_t> bytes;
    // Captures nothing, so it converts to the plain function pointer Cairo expects; the vector
    // travels through closure instead.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    // A failure midway leaves part of a PNG in the vector, so it is cleared and callers see empty.
    if (cairo_surface_write_to_png_stream(surface(), append, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
    return bytes;
}

}  // namespace tovinka::platform
