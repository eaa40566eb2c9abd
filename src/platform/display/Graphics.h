#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display/Point.h"
#include "platform/display/Rect.h"

namespace tovinka::platform {

// Vector drawing commands of a Shape or Sprite, replayed by the renderer. Fills use the even-odd rule.
class Graphics {
public:
    // One recorded path segment or style change.
    struct Command {
        enum class Op { LineStyle, BeginFill, EndFill, MoveTo, LineTo, CurveTo };
        Op op;
        double a = 0, b = 0, c = 0, d = 0;  // coordinates, or thickness / colour / alpha for styles
    };

    // Forgets every command.
    void clear();
    // Strokes following segments; NaN thickness turns the line off. Thickness 0 is a hairline.
    void lineStyle(double thickness = NAN, std::uint32_t rgb = 0, double alpha = 1);
    // Starts a filled area (closes any open one).
    void beginFill(std::uint32_t rgb, double alpha = 1);
    // Closes the current filled area.
    void endFill();
    // Starts a new sub-path at the point.
    void moveTo(double x, double y);
    // A straight segment to the point.
    void lineTo(double x, double y);
    // A quadratic segment with the control point to the point.
    void curveTo(double controlX, double controlY, double x, double y);
    // A closed rectangle.
    void drawRect(double x, double y, double w, double h);
    // A closed rectangle with elliptic corners of the given ellipse size (height defaults to width).
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = NAN);
    // A closed circle around the centre.
    void drawCircle(double x, double y, double radius);
    // A closed ellipse inside the box.
    void drawEllipse(double x, double y, double w, double h);

    // The recorded commands in order.
    const std::vector<Command>& commands() const { return commands_; }
    // Whether nothing was drawn.
    bool empty() const { return commands_.empty(); }
    // The bounds of the drawn shapes, strokes included.
    Rect bounds() const;
    // Whether the point is inside a filled area (even-odd) or on a stroke.
    bool hitTest(Point p) const;
    // Whether some fill or line of the commands can be seen: fully transparent ones still take taps
    // but leave the screen as it was.
    bool paintsAnything() const;
    // A process-wide unique number that changes whenever the commands change.
    std::uint64_t version() const { return version_; }

private:
    void add(Command::Op op, double a = 0, double b = 0, double c = 0, double d = 0);
    void changed();

    std::vector<Command> commands_;
    std::uint64_t version_ = 0;
    mutable bool boundsDirty_ = true;
    mutable Rect bounds_;
    Point pen_;
};

}  // namespace tovinka::platform
