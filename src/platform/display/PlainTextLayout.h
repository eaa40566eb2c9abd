#pragma once

#include "platform/display/TextLayout.h"

namespace tovinka::platform {

// The measure of programs without a font engine: every character half a font size wide, every line
// 1.2 font sizes high plus the leading, lines broken at newlines and where they pass the wrap width.
class PlainTextLayout : public TextLayout {
public:
    void update(const std::string& text, const std::vector<HtmlTextParser::Run>& runs,
                const TextFormat& format, double wrapWidth) override;
    double width() const override { return width_; }
    double height() const override { return height_; }
    int lineCount() const override { return lines_; }

private:
    double width_ = 0;
    double height_ = 0;
    int lines_ = 1;
};

}  // namespace tovinka::platform
