#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/StyleSheet.h"
#include "platform/display/TextFormat.h"

namespace tovinka::platform {

// Turns a text field's HTML subset into plain text with styled runs.
class HtmlTextParser {
public:
    // A stretch of the plain text (byte offsets) in one style.
    struct Run {
        size_t start = 0;          // first byte
        size_t end = 0;            // one past the last byte
        double size = 12;          // font size
        std::uint32_t color = 0;   // 0xRRGGBB
        bool bold = false;         // bold weight
        double letterSpacing = 0;  // extra space between characters
    };
    // The result of parsing.
    struct Result {
        std::string text;       // the text without markup
        std::vector<Run> runs;  // consecutive runs covering the text
    };

    // Parses the HTML; unknown tags are dropped (their content kept) with one log line each.
    static Result parse(const std::string& html, const TextFormat& base, const StyleSheet& sheet);
    // Escapes &, <, >, " and ' so plain text shows as itself when read back as HTML.
    static std::string escape(const std::string& text);
};

}  // namespace tovinka::platform
