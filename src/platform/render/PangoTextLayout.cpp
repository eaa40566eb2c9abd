/*
 * Turns text, formatting runs and a wrap width into a measured Pango layout. A static initialiser
 * registers the factory with TextLayout, so layouts can be made without naming this class. Each
 * object owns one PangoLayout built on a shared context; update refills it and then stores its
 * size, which width and height return until the next update.
 */
#include "platform/render/PangoTextLayout.h"

#include <glib-object.h>
#include <pango/pangocairo.h>

namespace tovinka::platform {
namespace {

// One layout context for every field. Metrics are not hinted, so a layout measured once is valid at every
// drawing scale.
PangoContext* sharedContext() {
    // Built on first use and kept for the life of the program; later calls return the same
    // context.
    static PangoContext* context = [] {
        PangoContext* ctx = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(ctx, options);
        cairo_font_options_destroy(options);
        return ctx;
    }();
    return context;
}

// Start and end are byte offsets into the UTF-8 text, with the end exclusive. The same attribute
// is returned so that the call can be nested in an insert.
PangoAttribute* ranged(PangoAttribute* a, size_t start, size_t end) {
    a->start_index = guint(start);
    a->end_index = guint(end);
    return a;
}

guint16 channel16(std::uint32_t rgb, int shift) {
    // Multiplying by 257 spreads 8 bits over the full 16-bit range: 0xFF becomes 0xFFFF and 0x80
    // becomes 0x8080.
    return guint16(((rgb >> shift) & 0xFF) * 257);
}

std::unique_ptr<TextLayout> makePangoLayout() {
    return std::make_unique<PangoTextLayout>();
}

// Every program that links this layer lays out text with Pango.
const bool installed = (TextLayout::setFactory(&makePangoLayout), true);

}  // namespace

PangoTextLayout::PangoTextLayout() : layout_(pango_layout_new(sharedContext())) {}

PangoTextLayout::~PangoTextLayout() {
    g_object_unref(layout_);
}

void PangoTextLayout::update(const std::string& text, const std::vector<HtmlTextParser::Run>& runs,
                             const TextFormat& format, double wrapWidth) {
    PangoFontDescription* font = pango_font_description_from_string(format.font.c_str());
    // An absolute size is in device units, not points, so the result does not depend on the font
    // map's resolution.
    pango_font_description_set_absolute_size(font, format.size * PANGO_SCALE);
    pango_font_description_set_weight(font, format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, format.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // The layout copies the description, so ours can be freed at once.
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);

    // The base font covers text outside the runs; within a run, its attributes override the base
    // size and weight. Italic comes from the base format alone.
    PangoAttrList* attrs = pango_attr_list_new();
    for (const auto& run : runs) {
        // The list takes ownership of each attribute inserted.
        pango_attr_list_insert(
            attrs, ranged(pango_attr_size_new_absolute(int(run.size * PANGO_SCALE)), run.start, run.end));
        pango_attr_list_insert(
            attrs, ranged(pango_attr_foreground_new(channel16(run.color, 16), channel16(run.color, 8),
                                                    channel16(run.color, 0)),
                          run.start, run.end));
        pango_attr_list_insert(
            attrs, ranged(pango_attr_weight_new(run.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL),
                          run.start, run.end));
        if (run.letterSpacing != 0) {
            pango_attr_list_insert(
                attrs, ranged(pango_attr_letter_spacing_new(int(run.letterSpacing * PANGO_SCALE)), run.start,
                              run.end));
        }
    }
    // The length is passed explicitly, in bytes rather than characters.
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    pango_layout_set_attributes(layout_, attrs);
    // The layout holds its own reference to the list, so this drops only ours.
    pango_attr_list_unref(attrs);

    pango_layout_set_spacing(layout_, int(format.leading * PANGO_SCALE));
    PangoAlignment align = format.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                           : format.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout_, align);
    // A wrap width of 200 becomes 204800 Pango units. Words too long for a line may break between
    // characters. Otherwise -1 turns wrapping off, and lines break only at paragraph or line
    // separators in the text.
    if (wrapWidth > 0) {
        pango_layout_set_width(layout_, int(wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(layout_, -1);
    }

    // Measured last, once everything that affects the size is set. The logical rectangle includes
    // line heights and spaces, not just ink, and dividing as double keeps fractions of a unit.
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    width_ = double(logical.width) / PANGO_SCALE;
    height_ = double(logical.height) / PANGO_SCALE;
}

int PangoTextLayout::lineCount() const {
    return pango_layout_get_line_count(layout_);
}

}  // namespace tovinka::platform
