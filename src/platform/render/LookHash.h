#pragma once

#include <cstdint>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/render/ContentHash.h"

namespace tovinka::platform {

class DisplayObject;
class Graphics;
class RenderCache;
class TextField;

// Content hashes of what drawn objects show, by which rasters are shared and reused.
class LookHash {
public:
    // What a vector drawing shows.
    static std::uint64_t of(const Graphics& g);
    // What a text field shows: its laid-out text, its box, background and border.
    static std::uint64_t of(const TextField& field);
    static void addMatrix(ContentHash& h, const Matrix& m);
    static void addColorTransform(ContentHash& h, const ColorTransform& ct);
    // A group's child: what it shows (a version or a content hash), whether, where and how tinted.
    static void addLeaf(ContentHash& h, const DisplayObject& child, std::uint64_t shows);
    // Feeds what a subtree below its root shows into h (the root's own transform and colour transform
    // excluded) and marks the cached looks in it as drawn this frame at their device linear parts, so that
    // they stay ready for the frame in which the subtree is drawn as usual again. False when the subtree
    // cannot be drawn as one raster: a mask outside it.
    static bool addSubtree(ContentHash& h, RenderCache& cache, const DisplayObject& node, const DisplayObject& root,
                           const Matrix& linear);
};

}  // namespace tovinka::platform
