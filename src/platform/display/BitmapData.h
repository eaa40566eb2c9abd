#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rect.h"

typedef struct _cairo_surface cairo_surface_t;

namespace tovinka::platform {

class DisplayObject;

// A pixel image (Cairo ARGB32, premultiplied inside); pixel accessors speak unpremultiplied 0xAARRGGBB.
class BitmapData {
public:
    // An image of the size filled with the colour; an opaque image ignores the alpha of what it is given.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillARGB = 0);
    // A transparent image of the size whose pixels the painter makes the first time anything reads or
    // writes them: a picture that is only placed and measured (a run that draws nothing) costs no pixels.
    static std::shared_ptr<BitmapData> painted(int width, int height,
                                               std::function<void(BitmapData&)> painter);
    // Takes over a Cairo image surface (loaders); a surface that is not ARGB32 is converted.
    explicit BitmapData(cairo_surface_t* surface, bool transparent = true);
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;
    ~BitmapData();

    // Reads a PNG file; null when it cannot be read.
    static std::shared_ptr<BitmapData> loadPng(const std::string& path);

    // Width in pixels.
    int width() const { return width_; }
    // Height in pixels.
    int height() const { return height_; }
    // Whether the image keeps alpha.
    bool transparent() const { return transparent_; }
    // The whole image as a rectangle at 0,0.
    Rect rect() const { return {0, 0, double(width_), double(height_)}; }
    // The pixel as unpremultiplied ARGB; 0 outside the image.
    std::uint32_t getPixel32(int x, int y) const;
    // Sets the pixel from unpremultiplied ARGB; ignored outside the image.
    void setPixel32(int x, int y, std::uint32_t argb);
    // Sets the pixels of the rectangle (clipped to the image) to the colour.
    void fillRect(const Rect& rect, std::uint32_t argb);
    // Replaces the pixels at destPoint with those of srcRect of the source (clipped to both images).
    void copyPixels(const BitmapData& source, const Rect& sourceRect, Point destPoint);
    // Draws the object (with its subtree, without its own position) over the image, through the matrix.
    void draw(const DisplayObject& source, const Matrix* matrix = nullptr);
    // A copy of the image.
    std::shared_ptr<BitmapData> clone() const;
    // Writes the image to a PNG file; false when it cannot be written.
    bool writePng(const std::string& path) const;
    // The picture as PNG bytes; empty when it cannot be encoded.
    std::vector<uint8_t> encodePng() const;

    // The Cairo surface (for drawing); call markChanged() after writing into it directly.
    cairo_surface_t* surface() const {
        if (painter_) paintNow();
        return surface_;
    }
    // Whether the pixels exist (an image made by painted() has none until first used).
    bool hasPixels() const { return surface_ != nullptr; }
    // Tells caches that the pixels changed through surface().
    void markChanged();
    // A process-wide unique number that changes with every change of the pixels.
    std::uint64_t version() const { return version_; }

private:
    BitmapData(int width, int height, std::function<void(BitmapData&)> painter);
    void makeOpaqueIfNeeded();
    // Makes the pixels of a painted() image: a blank surface, then the painter.
    void paintNow() const;

    mutable cairo_surface_t* surface_ = nullptr;
    mutable std::function<void(BitmapData&)> painter_;
    int width_ = 0;
    int height_ = 0;
    bool transparent_ = true;
    mutable std::uint64_t version_ = 0;
};

}  // namespace tovinka::platform
