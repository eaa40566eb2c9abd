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
    };

    // What a drawn object knows about its rasterisation.
    struct Entry {
        std::uint64_t version = 0;           // version of the content rasterised
        Matrix linear{0, 0, 0, 0, 0, 0};     // device linear part it was (or will be) rasterised at
        std::uint64_t contentHash = 0;       // hash of the content at `version`
        std::shared_ptr<Raster> raster;      // the shared raster, null until attached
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

    // A whole subtree drawn as one raster while it zooms and its content stays the same.
    struct Subtree {
        Matrix drawnLinear{0, 0, 0, 0, 0, 0};  // device linear part of the last drawing
        std::uint64_t linearChangedAt = 0;     // frame in which that linear part last changed
        std::uint64_t lastUsed = 0;            // frame of last use
        std::uint64_t seenHash = 0;            // the subtree's content hash when last looked at
        std::uint64_t retryAt = 0;             // after a change of content: the frame to look again
        std::uint64_t hash = 0;                // the content hash of `raster`
        Matrix linear{0, 0, 0, 0, 0, 0};       // device linear part `raster` was made at
        Rect bounds;                           // the subtree's own bounds when `raster` was made
        std::unique_ptr<Raster> raster;        // null while there is none
    };

    RenderCache() = default;
    RenderCache(const RenderCache&) = delete;
    RenderCache& operator=(const RenderCache&) = delete;
    ~RenderCache();

    // Starts a frame.
    void beginFrame() { ++frame_; }
    // The current frame's number.
    std::uint64_t frame() const { return frame_; }
    // Drops entries and rasters not used during the frame.
    void endFrame();
    // The entry of a drawn thing, created empty on first use; marks it used this frame.
    Entry& entry(const void* key);
    // The subtree raster record of a container, created empty on first use; marks it used this frame.
    Subtree& subtree(const void* key);
    // Marks an existing entry as drawn this frame at a device linear part, as drawing would (see
    // noteDrawn); does nothing when the key has no entry.
    void touch(const void* key, const Matrix& linear);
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
    std::unordered_map<const void*, Subtree> subtrees_;
    std::unordered_map<RasterKey, std::shared_ptr<Raster>, RasterKeyHash> rasters_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
};

}  // namespace tovinka::platform
