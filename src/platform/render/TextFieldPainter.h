#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"

typedef struct _cairo cairo_t;

namespace tovinka::platform {

class TextField;

// Paints a text field with Cairo and Pango: its background, its laid-out text clipped to its box, its
// border.
class TextFieldPainter {
public:
    // Paints the field through the context's current matrix.
    static void paint(cairo_t* cr, const TextField& field, const ColorTransform& ct);
    // Draws a text field through the matrix, its alpha over the whole field.
    static void paintAt(cairo_t* cr, const TextField& field, const Matrix& toDevice,
                        const ColorTransform& ct);
};

}  // namespace tovinka::platform
