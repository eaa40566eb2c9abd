#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"

typedef struct _cairo_surface cairo_surface_t;

namespace tovinka::platform {

// Rasterised text and shapes, and colour-transformed copies of images, kept between frames. Entries are
// keyed by the drawn thing and checked against its process-wide unique version; entries not used during
// a frame are dropped at its end.
class RenderCache {
public:
    // One cached rasterisation.
    struct Entry {
        std::uint64_t version = 0;           // version of the content rasterised
        Matrix linear{0, 0, 0, 0, 0, 0};     // device linear part it was (or will be) rasterised at
        bool stable = false;                 // same version and linear part as on the frame before
        cairo_surface_t* surface = nullptr;  // the raster, null until made
        double originX = 0, originY = 0;     // device position of the raster's pixel 0,0
        double tx = 0, ty = 0;               // device translation at rasterisation
        cairo_surface_t* tinted = nullptr;   // colour-transformed copy of the raster (or of an image)
        ColorTransform tint;                 // the transform of `tinted`
        std::uint64_t tintedVersion = 0;     // the content version of `tinted`
        std::uint64_t lastUsed = 0;          // frame of last use
    };

    RenderCache() = default;
    RenderCache(const RenderCache&) = delete;
    RenderCache& operator=(const RenderCache&) = delete;
    ~RenderCache();

    // Starts a frame.
    void beginFrame() { ++frame_; }
    // Drops entries not used during the frame.
    void endFrame();
    // The entry of a drawn thing, created empty on first use; marks it used this frame.
    Entry& entry(const void* key);
    // Forgets the raster (and its tinted copy) of an entry.
    static void dropRaster(Entry& e);
    // A copy of `source` with the colour transform applied, cached in the entry by version and transform.
    cairo_surface_t* tinted(Entry& e, cairo_surface_t* source, std::uint64_t version,
                            const ColorTransform& ct);
    // Counts one rasterisation (statistics for tests).
    void countRasterisation() { ++rasterisations_; }
    // How many rasterisations were made.
    std::uint64_t rasterisations() const { return rasterisations_; }
    // How many entries are held.
    size_t size() const { return entries_.size(); }

private:
    std::unordered_map<const void*, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
};

}  // namespace tovinka::platform
