#pragma once

#include <cstdint>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/render/ContentHash.h"

namespace tovinka::platform {

class DisplayObject;
class Graphics;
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
};

}  // namespace tovinka::platform
