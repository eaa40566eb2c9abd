#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rect.h"

typedef struct _cairo_surface cairo_surface_t;
typedef union pixman_image pixman_image_t;

namespace tovinka::platform {

// Rasterised text and shapes, and colour-transformed copies of images, kept between frames. Rasters
// are keyed by what they show (a hash of the content, the device scale and rotation, and the sub-pixel
// phase), so every object with the same look shares one; each drawn object keeps a small entry that
// remembers which raster it uses and where. Entries not used during a frame are dropped at its end;
// rasters a few frames later, so looks that come and go (effects born every frame) are reused.
class RenderCache {
public:
    // One shared rasterisation of a look.
    struct Raster {
        Raster() = default;
        Raster(const Raster&) = delete;
        Raster& operator=(const Raster&) = delete;
        ~Raster();
        cairo_surface_t* surface = nullptr;  // the pixels
        pixman_image_t* image = nullptr;     // the direct copy's view of them, made on its first use
        double offsetX = 0, offsetY = 0;     // pixel 0,0 relative to the device translation it was made at
        std::uint64_t lastUsed = 0;          // frame of last use
        bool zoomStep = false;               // made at a pinch's zoom step: kept for longer (see endFrame)
    };

    // What a drawn object knows about its rasterisation.
    struct Entry {
        std::uint64_t version = 0;           // version of the content rasterised
        Matrix linear{0, 0, 0, 0, 0, 0};     // device linear part it was (or will be) rasterised at
        std::uint64_t contentHash = 0;       // hash of the content at `version`
        std::shared_ptr<Raster> raster;      // the shared raster, null until attached
        bool atZoomStep = false;             // `raster` is a pinch's, at a zoom step and a whole-pixel origin
        double anchorX = 0, anchorY = 0;     // device position of the raster's pixel 0,0 when attached
        double tx = 0, ty = 0;               // device translation when attached
        cairo_surface_t* tinted = nullptr;   // colour-transformed copy of the raster (or of an image)
        ColorTransform tint;                 // the transform of `tinted`
        std::uint64_t tintedVersion = 0;     // the content version of `tinted`
        std::uint64_t lastUsed = 0;          // frame of last use
        Matrix drawnLinear{0, 0, 0, 0, 0, 0};  // device linear part of the last drawing
        std::uint64_t linearChangedAt = 0;   // frame in which that linear part last changed
        std::uint64_t linearChangedBefore = 0;  // frame of the change before that
    };

    // What a container that may zoom knows of its scale.
    struct Zoom {
        Matrix drawnLinear{0, 0, 0, 0, 0, 0};  // device linear part of the last drawing
        std::uint64_t linearChangedAt = 0;     // frame in which that linear part last changed
        std::uint64_t lastDrawn = 0;           // frame of the last drawing, 0 before the first
        std::uint64_t lastUsed = 0;            // frame of last use
    };

    RenderCache() = default;
    RenderCache(const RenderCache&) = delete;
    RenderCache& operator=(const RenderCache&) = delete;
    ~RenderCache();

    // Starts a frame.
    void beginFrame() { ++frame_; }
    // The current frame's number.
    std::uint64_t frame() const { return frame_; }
    // Drops entries not used during the frame, and rasters not used for a few frames (those of zoom
    // steps for longer: a pinch that swings to and fro comes back to a step it left).
    void endFrame();
    // The entry of a drawn thing, created empty on first use; marks it used this frame.
    Entry& entry(const void* key);
    // The zoom record of a container, created empty on first use; marks it used this frame.
    Zoom& zoom(const void* key);
    // Records that an entry is drawn this frame at a device linear part: when that differs from the
    // last drawing's (and a raster is held), the frame of the change. True when the entry zooms: its
    // linear part changed in this frame and in the one before. Noting it twice in a frame changes nothing.
    bool noteDrawn(Entry& e, const Matrix& linear);
    // Forgets the raster (and its tinted copy) of an entry.
    static void dropRaster(Entry& e);
    // The shared raster of a look at a device linear part and translation phase, null when none is held;
    // marks it used this frame.
    std::shared_ptr<Raster> findRaster(std::uint64_t contentHash, const Matrix& linear, double phaseX,
                                       double phaseY);
    // Holds a new raster for a look (see findRaster); marks it used this frame.
    std::shared_ptr<Raster> addRaster(std::uint64_t contentHash, const Matrix& linear, double phaseX,
                                      double phaseY, cairo_surface_t* surface, double offsetX, double offsetY);
    // A copy of `source` with the colour transform applied, cached in the entry by version and transform.
    cairo_surface_t* tinted(Entry& e, cairo_surface_t* source, std::uint64_t version,
                            const ColorTransform& ct);
    // Counts one rasterisation (statistics for tests).
    void countRasterisation() { ++rasterisations_; }
    // How many rasterisations were made.
    std::uint64_t rasterisations() const { return rasterisations_; }
    // How many drawn objects have entries.
    size_t size() const { return entries_.size(); }
    // How many shared rasters are held.
    size_t rasterCount() const { return rasters_.size(); }
    // Bytes of pixels held: shared rasters and tinted copies.
    size_t bytes() const;

private:
    struct RasterKey {
        std::uint64_t contentHash;
        double a, b, c, d;
        double phaseX, phaseY;
        bool operator==(const RasterKey&) const = default;
    };
    struct RasterKeyHash {
        size_t operator()(const RasterKey& k) const;
    };

    std::unordered_map<const void*, Entry> entries_;
    std::unordered_map<const void*, Zoom> zooms_;
    std::unordered_map<RasterKey, std::shared_ptr<Raster>, RasterKeyHash> rasters_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
};

}  // namespace tovinka::platform
