#pragma once

#include <cstdint>
#include <string>

namespace tovinka::platform {

// Horizontal placement of text lines in a text field.
enum class TextAlign { Left, Center, Right };

// The character and paragraph format of a text field.
struct TextFormat {
    std::string font = "IPAGothic, DejaVu Sans";  // fontconfig family list
    double size = 12;                             // font size in stage units (pixels at scale 1)
    std::uint32_t color = 0x000000;               // 0xRRGGBB
    bool bold = false;                            // bold weight
    bool italic = false;                          // italic style
    TextAlign align = TextAlign::Left;            // line placement
    double leading = 0;                           // extra space between lines
    double letterSpacing = 0;                     // extra space between characters
};

}  // namespace tovinka::platform
