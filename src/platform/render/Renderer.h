#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rect.h"
#include "platform/render/CachedLookPainter.h"
#include "platform/render/RenderCache.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace tovinka::platform {

class DisplayObject;
class Stage;
class PixelBlitter;
class RenderCache;

// Draws display trees with Cairo and Pango into an ARGB32 image of the window's pixel size, the
// native-view layer over the stage.
// Text and vector shapes are rasterised once per look and scale, shared by every object showing that
// look, and reused; invisible subtrees and
// fully transparent objects are skipped. Alpha and colour transforms apply per leaf (overlapping
// children of a half-transparent container show through each other), masks and scroll rectangles clip.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the stage into an image of its viewport size; outside the stage's extent is black.
    void render(const Stage& stage);
    // Draws the stage as render() does into a new Cairo recording surface of the viewport's size, so that
    // its drawing calls can be replayed alone; rasters go through Cairo instead of the direct copy. The
    // caller destroys it.
    cairo_surface_t* record(const Stage& stage);
    // Draws a subtree onto a Cairo context through the matrix (the root's own transform is not applied).
    void renderObject(cairo_t* cr, const DisplayObject& root, const Matrix& matrix,
                      const ColorTransform& colorTransform = {});

    // The image of the last render (null before the first).
    cairo_surface_t* surface() const { return surface_; }
    // Image width in pixels.
    int width() const { return width_; }
    // Image height in pixels.
    int height() const { return height_; }
    // Bytes per image row.
    int stride() const;
    // The pixels of the image (premultiplied ARGB32 in native byte order), null before the first render.
    const unsigned char* pixels() const;
    // One pixel of the last image as unpremultiplied 0xAARRGGBB; 0 outside the image.
    std::uint32_t pixel(int x, int y) const;
    // Writes the last image to a PNG file; false when there is none or it cannot be written.
    bool writePng(const std::string& path) const;

    // How many text and shape rasterisations the caches made so far (tests check reuse).
    std::uint64_t rasterisations() const;
    // How many drawn objects the caches keep entries for.
    size_t cachedEntries() const;
    // How many rasters the caches hold (one per distinct look, scale and sub-pixel phase).
    size_t cachedRasters() const;
    // Bytes of pixels the caches hold.
    size_t cachedBytes() const;

private:
    void ensureSurface(int w, int h);
    // The letterbox and the stage onto cr, whose target is the frame image or a recording.
    void drawStage(cairo_t* cr, const Stage& stage, cairo_surface_t* target);
    void drawNode(cairo_t* cr, const DisplayObject& node, const Matrix& parentToDevice,
                  const ColorTransform& parentCt, bool asMask, bool isRoot);
    void drawContent(cairo_t* cr, const DisplayObject& node, const Matrix& toDevice,
                     const ColorTransform& ct);
    void drawMasked(cairo_t* cr, const DisplayObject& node, const Matrix& toDevice, const ColorTransform& ct);
    // Whether the container's scale changes frame after frame (a pinch).
    bool zooms(const DisplayObject& node, const Matrix& toDevice);
    // Whether a cached raster may go straight onto the frame image (see PixelBlitter).
    bool canBlit(cairo_t* cr) const;
    // How the cached looks are drawn at this point of the frame.
    CachedLookPainter::Drawing drawing(cairo_t* cr) const;

    Matrix rootToDevice_;
    // The surface of the frame being drawn (the frame image or a recording).
    cairo_surface_t* frameTarget_ = nullptr;
    bool blitting_ = false;
    // The frame's extent in device pixels: what falls outside is not drawn.
    Rect frameArea_;
    // Drawing within a zooming container.
    bool zooming_ = false;
    int scrollClips_ = 0;

    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<RenderCache> cache_;
    std::unique_ptr<PixelBlitter> blitter_;
    std::unique_ptr<CachedLookPainter> looks_;
};

}  // namespace tovinka::platform
