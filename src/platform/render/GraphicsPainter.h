#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display/ColorTransform.h"
#include "platform/display/Graphics.h"
#include "platform/display/Point.h"

typedef struct _cairo cairo_t;

namespace tovinka::platform {

// Replays Graphics commands onto Cairo: each fill region is filled (even-odd) when it ends, and the lines
// drawn while it was open are stroked over it.
class GraphicsPainter {
public:
    GraphicsPainter(cairo_t* cr, const ColorTransform& ct) : cr_(cr), ct_(ct) {}

    // Paints the commands through the context's current matrix.
    void paint(const Graphics& g);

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

    void segment(const Seg& s);
    void trace(const std::vector<Seg>& segs, bool close);
    void endRegion();
    void strokeRuns();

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

}  // namespace tovinka::platform
