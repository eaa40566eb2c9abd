/*
 * Estimates text size by walking the bytes once and closing a line at each break.
 */
#include "platform/display/PlainTextLayout.h"

#include <algorithm>
#include <cmath>

namespace tovinka::platform {

void PlainTextLayout::update(const std::string& text, const std::vector<HtmlTextParser::Run>& runs,
                             const TextFormat& format, double wrapWidth) {
    const double advance = format.size / 2;
    width_ = 0;
    lines_ = 0;
    double line = 0;
    auto endLine = [&] {
        const int parts = wrapWidth > 0 && line > wrapWidth ? int(std::ceil(line / wrapWidth)) : 1;
        width_ = std::max(width_, wrapWidth > 0 ? std::min(line, wrapWidth) : line);
        lines_ += parts;
        line = 0;
    };
    for (unsigned char c : text) {
        if (c == '\n' || c == '\r') {
            endLine();
        } else if ((c & 0xC0) != 0x80) {
            line += advance;
        }
    }
    // The last line has no break after it; empty text thus gives one line.
    endLine();
    double size = format.size;
    for (const auto& run : runs) size = std::max(size, run.size);
    height_ = lines_ * size * 1.2 + (lines_ - 1) * format.leading;
}

}  // namespace tovinka::platform
