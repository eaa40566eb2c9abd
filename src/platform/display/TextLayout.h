#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/HtmlTextParser.h"
#include "platform/display/TextFormat.h"

namespace tovinka::platform {

// The laid-out text of one text field, made by the text engine the program links (Pango where the
// renderer is linked). Without one, a plain measure stands in, so the display tree runs without fonts.
class TextLayout {
public:
    // Makes the layout of the engine in use.
    using Factory = std::unique_ptr<TextLayout> (*)();

    virtual ~TextLayout() = default;
    // Lays out the text (valid UTF-8) in styled runs covering it, breaking lines at wrapWidth when above 0.
    virtual void update(const std::string& text, const std::vector<HtmlTextParser::Run>& runs,
                        const TextFormat& format, double wrapWidth) = 0;
    // The width of the laid-out text.
    virtual double width() const = 0;
    // The height of the laid-out text.
    virtual double height() const = 0;
    // The number of laid-out lines.
    virtual int lineCount() const = 0;

    // Installs the engine every later layout comes from (the renderer's layer does so at start).
    static void setFactory(Factory factory);
    // A new layout of the installed engine, or of the plain measure when none is installed.
    static std::unique_ptr<TextLayout> create();
};

}  // namespace tovinka::platform
