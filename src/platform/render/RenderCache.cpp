/*
 * Keeps rendered surfaces between frames at two levels: rasters shared by content hash, linear
 * transform and phase, and entries held per key with an optional tinted copy. Lookups stamp what
 * they touch with the current frame, and endFrame discards what has gone unstamped too long.
 * Rasters are shared pointers, so one removed from the table lives on while an entry still holds
 * it. Tinted copies are raw surfaces owned by their entry and freed by hand.
 */
#include "platform/render/RenderCache.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/PixelBlitter.h"

namespace tovinka::platform {
namespace {

// How many frames an unused raster is kept for a look that may come back.
constexpr std::uint64_t kKeepFrames = 4;
constexpr std::uint64_t kKeepZoomStepFrames = 60;

// Rounds to the nearest integer, then limits it to one byte: -3 gives 0 and 300 gives 255.
std::uint32_t channel(double v) {
    return std::uint32_t(std::clamp(std::lround(v), 0L, 255L));
}

size_t surfaceBytes(cairo_surface_t* surface) {
    if (!surface) return 0;
    // Uses the stride, so any padding at the row ends is counted.
    return size_t(cairo_image_surface_get_stride(surface)) * size_t(cairo_image_surface_get_height(surface));
}

// Hashes the value's bit pattern and stirs it into the running seed, so the order of the values
// matters as well.
void mix(size_t& seed, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    seed ^= std::hash<std::uint64_t>{}(bits) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

RenderCache::Raster::~Raster() {
    // The pixman image points into the surface's pixels, so it goes first.
    PixelBlitter::releaseImage(image);
    if (surface) cairo_surface_destroy(surface);
}

size_t RenderCache::RasterKeyHash::operator()(const RasterKey& k) const {
    size_t seed = std::hash<std::uint64_t>{}(k.contentHash);
    for (double v : {k.a, k.b, k.c, k.d, k.phaseX, k.phaseY}) mix(seed, v);
    return seed;
}

RenderCache::~RenderCache() {
    // The entries' tinted surfaces have no destructor to free them, unlike the shared rasters.
    for (auto& [key, e] : entries_) dropRaster(e);
}

void RenderCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Entries and zooms last only if used in this very frame; rasters get a longer grace
        // period below.
        if (it->second.lastUsed != frame_) {
            dropRaster(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(zooms_, [this](const auto& item) { return item.second.lastUsed != frame_; });
    std::erase_if(rasters_, [this](const auto& item) {
        // A raster last used in frame 100 goes at the end of frame 105, or of frame 161 if it is a
        // zoom step.
        return item.second->lastUsed + (item.second->zoomStep ? kKeepZoomStepFrames : kKeepFrames) < frame_;
    });
}


std::shared_ptr<RenderCache::Raster> RenderCache::findRaster(std::uint64_t contentHash, const Matrix& linear,
                                                             double phaseX, double phaseY) {
    auto it = rasters_.find(RasterKey{contentHash, linear.a, linear.b, linear.c, linear.d, phaseX, phaseY});
    if (it == rasters_.end()) return nullptr;
    // Finding a raster counts as using it and renews its stay.
    it->second->lastUsed = frame_;
    return it->second;
}

std::shared_ptr<RenderCache::Raster> RenderCache::addRaster(std::uint64_t contentHash, const Matrix& linear,
                                                            double phaseX, double phaseY,
                                                            cairo_surface_t* surface, double offsetX,
                                                            double offsetY) {
    auto raster = std::make_shared<Raster>();
    // The raster takes over the caller's surface reference and destroys it in its destructor.
    raster->surface = surface;
    raster->offsetX = offsetX;
    raster->offsetY = offsetY;
    raster->lastUsed = frame_;
    // An equal key is overwritten; holders of the earlier raster keep theirs.
    rasters_[RasterKey{contentHash, linear.a, linear.b, linear.c, linear.d, phaseX, phaseY}] = raster;
    return raster;
}

size_t RenderCache::bytes() const {
    size_t total = 0;
    for (const auto& [key, raster] : rasters_) total += surfaceBytes(raster->surface);
    // Rasters are counted through their own table, so entries add just their tinted copies.
    for (const auto& [key, e] : entries_) total += surfaceBytes(e.tinted);
    return total;
}

RenderCache::Entry& RenderCache::entry(const void* key) {
    // Creates the entry when the key is new.
    Entry& e = entries_[key];
    e.lastUsed = frame_;
    return e;
}

RenderCache::Zoom& RenderCache::zoom(const void* key) {
    Zoom& z = zooms_[key];
    z.lastUsed = frame_;
    return z;
}

// Tells whether the linear transform changed in both this frame and the one before. Changes in
// frames 10 and 11 give true in 11; a change in 11 after one in 8 gives false. An entry without a
// raster records its transform but no change.
bool RenderCache::noteDrawn(Entry& e, const Matrix& linear) {
    if (e.raster && !(linear == e.drawnLinear)) {
        e.linearChangedBefore = e.linearChangedAt;
        e.linearChangedAt = frame_;
    }
    e.drawnLinear = linear;
    return e.raster && e.linearChangedAt == frame_ && e.linearChangedBefore + 1 == frame_;
}

void RenderCache::dropRaster(Entry& e) {
    e.raster.reset();
    e.atZoomStep = false;
    if (e.tinted) cairo_surface_destroy(e.tinted);
    e.tinted = nullptr;
    e.tintedVersion = 0;
}

cairo_surface_t* RenderCache::tinted(Entry& e, cairo_surface_t* source, std::uint64_t version,
                                     const ColorTransform& ct) {
    // The copy is reused only while both the source version and the tint match. The entry keeps
    // ownership, so the returned pointer is good until the next differing tint or dropRaster.
    if (e.tinted && e.tintedVersion == version && e.tint == ct) return e.tinted;
    if (e.tinted) cairo_surface_destroy(e.tinted);
    cairo_surface_flush(source);
    int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
    e.tinted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    e.tint = ct;
    e.tintedVersion = version;
    const unsigned char* src = cairo_image_surface_get_data(source);
    unsigned char* dst = cairo_image_surface_get_data(e.tinted);
    int ss = cairo_image_surface_get_stride(source), ds = cairo_image_surface_get_stride(e.tinted);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(src + y * ss);
        auto* out = reinterpret_cast<std::uint32_t*>(dst + y * ds);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = in[x];
            double a = p >> 24;
            // A fully transparent pixel stays empty unless the alpha offset can raise it.
            if (a == 0 && ct.alphaOffset <= 0) {
                out[x] = 0;
                continue;
            }
            // Pixels are premultiplied, so colour is divided by alpha before tinting and
            // multiplied by the new alpha afterwards. Alpha 128 with red 64 gives red 127.5; a red
            // multiplier of 0.5 makes it 63.75, stored as 32 if alpha is unchanged. At zero alpha
            // the colour counts as black, leaving just the offsets.
            double un = a > 0 ? 255.0 / a : 0;
            double r = ((p >> 16) & 0xFF) * un, g = ((p >> 8) & 0xFF) * un, b = (p & 0xFF) * un;
            std::uint32_t na = channel(a * ct.alphaMultiplier + ct.alphaOffset);
            double f = na / 255.0;
            out[x] = (na << 24) | (channel((r * ct.redMultiplier + ct.redOffset) * f) << 16) |
                     (channel((g * ct.greenMultiplier + ct.greenOffset) * f) << 8) |
                     channel((b * ct.blueMultiplier + ct.blueOffset) * f);
        }
    }
    // The pixels were written behind Cairo's back, so it must be told before it uses the surface.
    cairo_surface_mark_dirty(e.tinted);
    return e.tinted;
}

}  // namespace tovinka::platform
