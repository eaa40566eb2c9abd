#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/StyleSheet.h"
#include "platform/display/TextFormat.h"

namespace tovinka::platform {

class TextLayout;

// How a text field's box follows its text.
enum class TextFieldAutoSize { None, Left, Center, Right };
// Whether the user may type into a text field.
enum class TextFieldType { Dynamic, Input };

// A leaf that shows text laid out by the text engine (Pango where the renderer is linked) in a box (with a
// 2-unit gutter on each side, like the clip runtime's fields). Plain text or an HTML subset: <span
// class='name'>, <font size='+n'|'-n'|'n' color='#rrggbb'>, <b>, <br> and the entities &amp; &lt; &gt; &quot;
// &apos; &nbsp;. The layout is built lazily and kept until text, format or box change.
class TextField : public DisplayObject {
public:
    // An empty dynamic field with a 100 x 100 box.
    TextField();
    ~TextField() override;

    // The shown text without markup.
    const std::string& text() const { return text_; }
    // Replaces the text with plain text.
    void setText(const std::string& text);
    // Appends plain text.
    void appendText(const std::string& text);
    // The HTML last set, or the plain text escaped when set as plain text.
    const std::string& htmlText() const { return htmlText_; }
    // Replaces the text with HTML (unknown tags are dropped with a log line, their content kept).
    void setHtmlText(const std::string& html);
    // The styles used by class names of the HTML text.
    const StyleSheet& styleSheet() const { return styleSheet_; }
    // Sets the styles (applies to the current HTML text too).
    void setStyleSheet(StyleSheet sheet);
    // The format of text without markup.
    const TextFormat& defaultTextFormat() const { return format_; }
    // Sets the format of text without markup (applies to the current text too).
    void setDefaultTextFormat(const TextFormat& format);

    // Whether typing Enter in an input field starts a new line.
    bool multiline() const { return multiline_; }
    // Sets multiline.
    void setMultiline(bool on) { multiline_ = on; }
    // Whether lines break at the box width.
    bool wordWrap() const { return wordWrap_; }
    // Sets word wrap.
    void setWordWrap(bool on);
    // How the box follows the text.
    TextFieldAutoSize autoSize() const { return autoSize_; }
    // Sets how the box follows the text (the box is fitted at once).
    void setAutoSize(TextFieldAutoSize mode);
    // Sets the box width (not a scale).
    void setWidth(double w) override;
    // Sets the box height (not a scale).
    void setHeight(double h) override;
    // The box width.
    double boxWidth() const { return boxWidth_; }
    // The box height.
    double boxHeight() const { return boxHeight_; }
    // The width of the laid-out text.
    double textWidth() const;
    // The height of the laid-out text.
    double textHeight() const;
    // The number of laid-out lines.
    int numLines() const;

    // Dynamic or input.
    TextFieldType type() const { return type_; }
    // Sets dynamic or input.
    void setType(TextFieldType type) { type_ = type; }
    // The most characters typing may leave in the field; 0 means no limit.
    int maxChars() const { return maxChars_; }
    // Sets the limit of typed characters.
    void setMaxChars(int n) { maxChars_ = n; }
    // The characters typing may enter, as ranges like "0-9A-Z" ("^" starts excluded ones); empty: any.
    const std::string& restrict() const { return restrict_; }
    // Sets the typing filter.
    void setRestrict(std::string pattern) { restrict_ = std::move(pattern); }
    // Whether the text may be selected (kept for game code; no selection is drawn).
    bool selectable() const { return selectable_; }
    // Sets selectable.
    void setSelectable(bool on) { selectable_ = on; }
    // Types text at the end, filtered by restrict and cut at maxChars; sends CHANGE when it changed.
    void typeText(const std::string& utf8);
    // Deletes the last character (typing); sends CHANGE when it changed.
    void typeBackspace();
    // Types a line break when multiline; sends CHANGE when it changed.
    void typeEnter();

    // Whether the box is filled behind the text.
    bool background() const { return background_; }
    // Sets the box fill.
    void setBackground(bool on);
    // The box fill colour 0xRRGGBB.
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    // Sets the box fill colour.
    void setBackgroundColor(std::uint32_t rgb);
    // Whether the box is outlined.
    bool border() const { return border_; }
    // Sets the box outline.
    void setBorder(bool on);
    // The outline colour 0xRRGGBB.
    std::uint32_t borderColor() const { return borderColor_; }
    // Sets the outline colour.
    void setBorderColor(std::uint32_t rgb);

    // The layout of the text in box coordinates minus the gutter (built when needed).
    const TextLayout& layout() const;
    // Where the layout's origin sits in the box (gutter and alignment).
    Point layoutOrigin() const;
    // A process-wide unique number that changes whenever the laid-out text or its look changes.
    std::uint64_t layoutVersion() const;

    bool hitTestOwnContent(Point local, bool shapeFlag) const override;
    Rect ownContentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }

private:
    void textChanged();
    void invalidate();
    void ensureLayout() const;
    void applyAutoSize();
    bool acceptsChar(std::uint32_t codepoint) const;

    std::string text_;
    std::string htmlText_;
    bool isHtml_ = false;
    StyleSheet styleSheet_;
    TextFormat format_;
    bool multiline_ = false;
    bool wordWrap_ = false;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::None;
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    TextFieldType type_ = TextFieldType::Dynamic;
    int maxChars_ = 0;
    std::string restrict_;
    bool selectable_ = true;
    bool background_ = false;
    std::uint32_t backgroundColor_ = 0xFFFFFF;
    bool border_ = false;
    std::uint32_t borderColor_ = 0x000000;

    mutable std::unique_ptr<TextLayout> layout_;
    mutable bool layoutDirty_ = true;
    mutable std::uint64_t layoutVersion_ = 0;
    mutable double textWidth_ = 0;
    mutable double textHeight_ = 0;
};

}  // namespace tovinka::platform
