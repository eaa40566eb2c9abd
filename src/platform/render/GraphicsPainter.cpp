/*
 * Replays a Graphics command list onto a Cairo context, gathering geometry before drawing it.
 * Segments go into the current fill region, into line runs, or into both; they are drawn when a
 * fill begins or ends, or when the list runs out. A region is filled first and its lines are
 * stroked over it. Pen, line style and open run carry over from one command to the next.
 */
#include "platform/render/GraphicsPainter.h"

#include <cairo.h>

#include <cmath>

#include "platform/render/CairoPaint.h"

namespace tovinka::platform {

void GraphicsPainter::paint(const Graphics& g) {
    using Op = Graphics::Command::Op;
    for (const auto& c : g.commands()) {
        switch (c.op) {
            case Op::LineStyle:
                lineWidth_ = c.a;
                lineRgb_ = std::uint32_t(c.b);
                lineAlpha_ = c.c;
                // Runs already gathered keep their own style; the next segment opens a new one.
                runOpen_ = false;
                break;
            case Op::BeginFill:
                if (filling_) endRegion();
                // Lines drawn before the fill are stroked now, so that the new region covers them.
                strokeRuns();
                filling_ = true;
                fillRgb_ = std::uint32_t(c.a);
                fillAlpha_ = c.b;
                // The region starts at the pen, so a LineTo straight after BeginFill has a start
                // point.
                fill_.push_back({Seg::Move, 0, 0, pen_.x, pen_.y});
                break;
            case Op::EndFill:
                if (filling_) endRegion();
                filling_ = false;
                break;
            case Op::MoveTo:
                pen_ = {c.a, c.b};
                if (filling_) fill_.push_back({Seg::Move, 0, 0, c.a, c.b});
                runOpen_ = false;
                break;
            case Op::LineTo:
                segment({Seg::Line, 0, 0, c.a, c.b});
                break;
            case Op::CurveTo:
                segment({Seg::Curve, c.a, c.b, c.c, c.d});
                break;
        }
    }
    if (filling_) endRegion();
    strokeRuns();
}

void GraphicsPainter::segment(const Seg& s) {
    if (filling_) fill_.push_back(s);
    // A NaN width gathers no line.
    if (!std::isnan(lineWidth_)) {
        if (!runOpen_) {
            runs_.push_back({lineWidth_, lineRgb_, lineAlpha_, {{Seg::Move, 0, 0, pen_.x, pen_.y}}});
            runOpen_ = true;
        }
        runs_.back().segs.push_back(s);
    }
    // Moved only now, since a new run starts from the old pen.
    pen_ = {s.x, s.y};
}

void GraphicsPainter::trace(const std::vector<Seg>& segs, bool close) {
    cairo_new_path(cr_);
    // Where the last segment ended, needed for curves: from 0 to 6 with control 3, the cubic's
    // controls are 2 and 4.
    Point at;
    bool open = false;
    for (const auto& s : segs) {
        if (s.kind == Seg::Move) {
            if (open && close) cairo_close_path(cr_);
            cairo_move_to(cr_, s.x, s.y);
            open = false;
        } else if (s.kind == Seg::Line) {
            cairo_line_to(cr_, s.x, s.y);
            open = true;
        } else {
            // The quadratic as a cubic: control points two thirds of the way to the quadratic one.
            cairo_curve_to(cr_, at.x + 2.0 / 3 * (s.cx - at.x), at.y + 2.0 / 3 * (s.cy - at.y),
                           s.x + 2.0 / 3 * (s.cx - s.x), s.y + 2.0 / 3 * (s.cy - s.y), s.x, s.y);
            open = true;
        }
        at = {s.x, s.y};
    }
    if (open && close) cairo_close_path(cr_);
}

void GraphicsPainter::endRegion() {
    // A lone Move encloses nothing.
    if (fill_.size() > 1) {
        trace(fill_, true);
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
        CairoPaint::setColor(cr_, fillRgb_, fillAlpha_, ct_);
        cairo_fill(cr_);
    }
    fill_.clear();
    strokeRuns();
}

void GraphicsPainter::strokeRuns() {
    for (const auto& run : runs_) {
        if (run.segs.size() < 2) continue;
        trace(run.segs, false);
        double width = run.width;
        // A width of 0 or less becomes one device pixel: at scale 2 that is 0.5 units.
        if (width <= 0) {
            double dx = 1, dy = 0;
            cairo_device_to_user_distance(cr_, &dx, &dy);
            width = std::hypot(dx, dy);
        }
        cairo_set_line_width(cr_, width);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        CairoPaint::setColor(cr_, run.rgb, run.alpha, ct_);
        cairo_stroke(cr_);
    }
    runs_.clear();
    runOpen_ = false;
}

}  // namespace tovinka::platform
