#include "platform/display/TextField.h"

#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/display/HtmlTextParser.h"
#include "platform/display/VersionCounter.h"

namespace tovinka::platform {
namespace {

constexpr double kGutter = 2;

// One layout context for every field. Metrics are not hinted, so a layout measured once is valid at every
// drawing scale.
PangoContext* sharedContext() {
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

std::string validUtf8(const std::string& s) {
    if (g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr)) return s;
    Log::write("TextField: invalid UTF-8 text repaired");
    gchar* fixed = g_utf8_make_valid(s.data(), static_cast<gssize>(s.size()));
    std::string out(fixed);
    g_free(fixed);
    return out;
}

PangoAttribute* ranged(PangoAttribute* a, size_t start, size_t end) {
    a->start_index = guint(start);
    a->end_index = guint(end);
    return a;
}

guint16 channel16(std::uint32_t rgb, int shift) {
    return guint16(((rgb >> shift) & 0xFF) * 257);
}

}  // namespace

TextField::TextField() : DisplayObject(Kind::TextField) {}

TextField::~TextField() {
    if (layout_) g_object_unref(layout_);
}

void TextField::setText(const std::string& text) {
    std::string valid = validUtf8(text);
    if (!isHtml_ && valid == text_) return;
    text_ = std::move(valid);
    htmlText_ = HtmlTextParser::escape(text_);
    isHtml_ = false;
    textChanged();
}

void TextField::appendText(const std::string& text) {
    if (isHtml_) {
        setHtmlText(htmlText_ + HtmlTextParser::escape(validUtf8(text)));
    } else {
        setText(text_ + text);
    }
}

void TextField::setHtmlText(const std::string& html) {
    if (isHtml_ && html == htmlText_) return;
    htmlText_ = validUtf8(html);
    isHtml_ = true;
    text_ = HtmlTextParser::parse(htmlText_, format_, styleSheet_).text;
    textChanged();
}

void TextField::setStyleSheet(StyleSheet sheet) {
    styleSheet_ = std::move(sheet);
    if (isHtml_) text_ = HtmlTextParser::parse(htmlText_, format_, styleSheet_).text;
    textChanged();
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    format_ = format;
    format_.size = std::max(format_.size, 1.0);
    textChanged();
}

void TextField::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    textChanged();
}

void TextField::setAutoSize(TextFieldAutoSize mode) {
    autoSize_ = mode;
    textChanged();
}

void TextField::setWidth(double w) {
    if (!std::isfinite(w)) return;
    boxWidth_ = std::max(w, 0.0);
    textChanged();
}

void TextField::setHeight(double h) {
    if (!std::isfinite(h)) return;
    boxHeight_ = std::max(h, 0.0);
    invalidate();
}

void TextField::setBackground(bool on) {
    background_ = on;
    invalidate();
}

void TextField::setBackgroundColor(std::uint32_t rgb) {
    backgroundColor_ = rgb & 0xFFFFFF;
    invalidate();
}

void TextField::setBorder(bool on) {
    border_ = on;
    invalidate();
}

void TextField::setBorderColor(std::uint32_t rgb) {
    borderColor_ = rgb & 0xFFFFFF;
    invalidate();
}

void TextField::invalidate() {
    layoutDirty_ = true;
    touch();
}

void TextField::textChanged() {
    invalidate();
    if (autoSize_ != TextFieldAutoSize::None) applyAutoSize();
}

void TextField::applyAutoSize() {
    ensureLayout();
    double newWidth = wordWrap_ ? boxWidth_ : textWidth_ + 2 * kGutter;
    double newHeight = textHeight_ + 2 * kGutter;
    if (!wordWrap_) {
        if (autoSize_ == TextFieldAutoSize::Center) setX(x() + (boxWidth_ - newWidth) / 2);
        if (autoSize_ == TextFieldAutoSize::Right) setX(x() + boxWidth_ - newWidth);
    }
    boxWidth_ = newWidth;
    boxHeight_ = newHeight;
}

void TextField::ensureLayout() const {
    if (!layoutDirty_ && layout_) return;
    if (!layout_) layout_ = pango_layout_new(sharedContext());

    PangoFontDescription* font = pango_font_description_from_string(format_.font.c_str());
    pango_font_description_set_absolute_size(font, format_.size * PANGO_SCALE);
    pango_font_description_set_weight(font, format_.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, format_.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);

    PangoAttrList* attrs = pango_attr_list_new();
    auto addRun = [attrs](size_t start, size_t end, double size, std::uint32_t color, bool bold,
                          double spacing) {
        pango_attr_list_insert(attrs,
                               ranged(pango_attr_size_new_absolute(int(size * PANGO_SCALE)), start, end));
        pango_attr_list_insert(
            attrs,
            ranged(pango_attr_foreground_new(channel16(color, 16), channel16(color, 8), channel16(color, 0)),
                   start, end));
        pango_attr_list_insert(
            attrs, ranged(pango_attr_weight_new(bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL), start, end));
        if (spacing != 0) {
            pango_attr_list_insert(
                attrs, ranged(pango_attr_letter_spacing_new(int(spacing * PANGO_SCALE)), start, end));
        }
    };
    if (isHtml_) {
        auto parsed = HtmlTextParser::parse(htmlText_, format_, styleSheet_);
        for (const auto& r : parsed.runs) addRun(r.start, r.end, r.size, r.color, r.bold, r.letterSpacing);
    } else {
        addRun(0, text_.size(), format_.size, format_.color, format_.bold, format_.letterSpacing);
    }
    pango_layout_set_text(layout_, text_.data(), static_cast<int>(text_.size()));
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);

    pango_layout_set_spacing(layout_, int(format_.leading * PANGO_SCALE));
    PangoAlignment align = format_.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                           : format_.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                               : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout_, align);
    if (wordWrap_) {
        pango_layout_set_width(layout_, int(std::max(boxWidth_ - 2 * kGutter, 1.0) * PANGO_SCALE));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(layout_, -1);
    }

    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    textWidth_ = text_.empty() ? 0 : double(logical.width) / PANGO_SCALE;
    textHeight_ = double(logical.height) / PANGO_SCALE;
    layoutVersion_ = VersionCounter::next();
    layoutDirty_ = false;
}

PangoLayout* TextField::layout() const {
    ensureLayout();
    return layout_;
}

Point TextField::layoutOrigin() const {
    ensureLayout();
    double x = kGutter;
    if (!wordWrap_) {
        double room = boxWidth_ - 2 * kGutter - textWidth_;
        if (format_.align == TextAlign::Center) x += room / 2;
        if (format_.align == TextAlign::Right) x += room;
    }
    return {x, kGutter};
}

std::uint64_t TextField::layoutVersion() const {
    ensureLayout();
    return layoutVersion_;
}

double TextField::textWidth() const {
    ensureLayout();
    return textWidth_;
}

double TextField::textHeight() const {
    ensureLayout();
    return textHeight_;
}

int TextField::numLines() const {
    return pango_layout_get_line_count(layout());
}

bool TextField::acceptsChar(std::uint32_t cp) const {
    if (restrict_.empty()) return true;
    std::vector<gunichar> chars;
    for (const char* p = restrict_.c_str(); *p; p = g_utf8_next_char(p)) chars.push_back(g_utf8_get_char(p));
    bool excluding = false;
    bool accepted = !chars.empty() && chars[0] == '^';
    for (size_t i = 0; i < chars.size(); ++i) {
        gunichar c = chars[i];
        if (c == '^') {
            excluding = !excluding;
            continue;
        }
        if (c == '\\' && i + 1 < chars.size()) c = chars[++i];
        gunichar last = c;
        if (i + 2 < chars.size() && chars[i + 1] == '-') {
            last = chars[i + 2];
            i += 2;
        }
        if (cp >= c && cp <= last) accepted = !excluding;
    }
    return accepted;
}

void TextField::typeText(const std::string& utf8) {
    if (type_ != TextFieldType::Input) return;
    std::string input = validUtf8(utf8);
    std::string next = text_;
    long count = g_utf8_strlen(next.c_str(), -1);
    for (const char* p = input.c_str(); *p; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        if (c == '\n' || c == '\r') continue;
        if (!acceptsChar(c)) continue;
        if (maxChars_ > 0 && count >= maxChars_) break;
        next.append(p, size_t(g_utf8_next_char(p) - p));
        ++count;
    }
    if (next == text_) return;
    setText(next);
    Event change(Event::CHANGE, true);
    dispatchEvent(change);
}

void TextField::typeBackspace() {
    if (type_ != TextFieldType::Input || text_.empty()) return;
    const char* start = text_.c_str();
    const char* last = g_utf8_find_prev_char(start, start + text_.size());
    setText(text_.substr(0, last ? size_t(last - start) : 0));
    Event change(Event::CHANGE, true);
    dispatchEvent(change);
}

void TextField::typeEnter() {
    if (type_ != TextFieldType::Input || !multiline_) return;
    if (maxChars_ > 0 && g_utf8_strlen(text_.c_str(), -1) >= maxChars_) return;
    setText(text_ + "\n");
    Event change(Event::CHANGE, true);
    dispatchEvent(change);
}

bool TextField::hitTestOwnContent(Point local, bool) const {
    return Rect{0, 0, boxWidth_, boxHeight_}.contains(local.x, local.y);
}

}  // namespace tovinka::platform
