/*
 * Keeps a field's visible text, markup, box and layout in step. Changes to text, style or box mark
 * the layout dirty, and ensureLayout rebuilds it when a getter next needs it, or at once when the
 * box follows the text. Typing works on the visible text and ends in setText, so typing into an
 * HTML field turns it into plain text. CHANGE is sent after the new text is stored, so listeners
 * read the new value.
 */
#include "platform/display/TextField.h"

#include <glib.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/display/HtmlTextParser.h"
#include "platform/display/TextLayout.h"
#include "platform/display/VersionCounter.h"

namespace tovinka::platform {
namespace {

constexpr double kGutter = 2;

// Later code steps through the text with g_utf8_next_char, which needs valid UTF-8. Invalid bytes
// become replacement characters rather than rejecting the whole string.
std::string validUtf8(const std::string& s) {
    if (g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr)) return s;
    Log::warning("TextField: invalid UTF-8 text repaired");
    gchar* fixed = g_utf8_make_valid(s.data(), static_cast<gssize>(s.size()));
    std::string out(fixed);
    g_free(fixed);
    return out;
}

}  // namespace

TextField::TextField() : DisplayObject(Kind::TextField) {}

TextField::~TextField() = default;

void TextField::setText(const std::string& text) {
    std::string valid = validUtf8(text);
    // An HTML field goes on even when the visible text is equal, because its markup still has to
    // be dropped.
    if (!isHtml_ && valid == text_) return;
    text_ = std::move(valid);
    htmlText_ = HtmlTextParser::escape(text_);
    isHtml_ = false;
    textChanged();
}

void TextField::appendText(const std::string& text) {
    if (isHtml_) {
        // Escaping makes an appended "<" show as a character instead of opening a tag.
        setHtmlText(htmlText_ + HtmlTextParser::escape(validUtf8(text)));
    } else {
        setText(text_ + text);
    }
}

void TextField::setHtmlText(const std::string& html) {
    if (isHtml_ && html == htmlText_) return;
    htmlText_ = validUtf8(html);
    isHtml_ = true;
    // The runs parsed in ensureLayout refer to positions in this text, so both must come from the
    // same markup and styles.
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
    // NaN and infinity leave the box unchanged, while negative widths become 0.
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
    // Box colours and outlines come through here too, so layoutVersion changes for them even when
    // the text stays the same.
    layoutDirty_ = true;
    touch();
}

void TextField::textChanged() {
    invalidate();
    if (autoSize_ != TextFieldAutoSize::None) applyAutoSize();
}

// The fitted size does not make the layout dirty again: without wrapping the layout ignores the
// box width, and with wrapping the width stays as it was.
void TextField::applyAutoSize() {
    ensureLayout();
    double newWidth = wordWrap_ ? boxWidth_ : textWidth_ + 2 * kGutter;
    double newHeight = textHeight_ + 2 * kGutter;
    if (!wordWrap_) {
        // Center keeps the middle of the box in place and Right its right edge. A box of 100
        // shrinking to 40 moves x by 30 or by 60.
        if (autoSize_ == TextFieldAutoSize::Center) setX(x() + (boxWidth_ - newWidth) / 2);
        if (autoSize_ == TextFieldAutoSize::Right) setX(x() + boxWidth_ - newWidth);
    }
    boxWidth_ = newWidth;
    boxHeight_ = newHeight;
}

void TextField::ensureLayout() const {
    if (!layoutDirty_ && layout_) return;
    if (!layout_) layout_ = TextLayout::create();
    if (isHtml_) {
        auto parsed = HtmlTextParser::parse(htmlText_, format_, styleSheet_);
        // A wrap width of 0 means no wrapping, so a wrapped field passes at least 1. A box of 100
        // wraps at 96.
        layout_->update(text_, parsed.runs, format_, wordWrap_ ? std::max(boxWidth_ - 2 * kGutter, 1.0) : 0);
    } else {
        HtmlTextParser::Run all{
            0, text_.size(), format_.size, format_.color, format_.bold, format_.letterSpacing};
        layout_->update(text_, {all}, format_, wordWrap_ ? std::max(boxWidth_ - 2 * kGutter, 1.0) : 0);
    }
    // Empty text has no width, but its height still comes from the layout.
    textWidth_ = text_.empty() ? 0 : layout_->width();
    textHeight_ = layout_->height();
    layoutVersion_ = VersionCounter::next();
    layoutDirty_ = false;
}

const TextLayout& TextField::layout() const {
    ensureLayout();
    return *layout_;
}

Point TextField::layoutOrigin() const {
    ensureLayout();
    double x = kGutter;
    if (!wordWrap_) {
        // With a box of 100 and text 36 wide the room is 60, so x becomes 32 when centred and 62
        // when right-aligned. Text wider than the box makes the room negative and shifts x left.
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
    return layout().lineCount();
}

bool TextField::acceptsChar(std::uint32_t cp) const {
    if (restrict_.empty()) return true;
    std::vector<gunichar> chars;
    for (const char* p = restrict_.c_str(); *p; p = g_utf8_next_char(p)) chars.push_back(g_utf8_get_char(p));
    bool excluding = false;
    // A pattern that starts with "^" accepts everything it does not list. Otherwise a character
    // must be listed to be accepted.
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
        // The last matching range decides. With "A-Z^Q", Q is first accepted by A-Z and then
        // refused after the "^".
        if (cp >= c && cp <= last) accepted = !excluding;
    }
    return accepted;
}

void TextField::typeText(const std::string& utf8) {
    if (type_ != TextFieldType::Input) return;
    std::string input = validUtf8(utf8);
    std::string next = text_;
    // The limit counts code points, not bytes, so a three-byte character uses one place.
    long count = g_utf8_strlen(next.c_str(), -1);
    for (const char* p = input.c_str(); *p; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        if (c == '\n' || c == '\r') continue;
        // Refused characters are skipped before the limit is checked and use up no room.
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
    // Steps back over a whole code point, so a multi-byte character is never cut in half.
    const char* last = g_utf8_find_prev_char(start, start + text_.size());
    setText(text_.substr(0, last ? size_t(last - start) : 0));
    Event change(Event::CHANGE, true);
    dispatchEvent(change);
}

void TextField::typeEnter() {
    if (type_ != TextFieldType::Input || !multiline_) return;
    // The line break counts as one character towards the limit.
    if (maxChars_ > 0 && g_utf8_strlen(text_.c_str(), -1) >= maxChars_) return;
    setText(text_ + "\n");
    Event change(Event::CHANGE, true);
    dispatchEvent(change);
}

bool TextField::hitTestOwnContent(Point local, bool) const {
    // The whole box takes the hit, including parts without text, and the shape flag makes no
    // difference.
    return Rect{0, 0, boxWidth_, boxHeight_}.contains(local.x, local.y);
}

}  // namespace tovinka::platform
