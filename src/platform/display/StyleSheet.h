#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tovinka::platform {

// A font size that is either absolute or relative to the size around it.
struct FontSize {
    double value = 0;       // the size, or the change when relative
    bool relative = false;  // whether value is added to the surrounding size
};

// What a style class changes; unset members keep the surrounding format.
struct TextStyle {
    std::optional<double> letterSpacing;  // extra space between characters
    std::optional<std::uint32_t> color;   // 0xRRGGBB
    std::optional<FontSize> fontSize;     // absolute or relative size
    std::optional<bool> bold;             // bold weight
};

// Named styles used by <span class='name'> in a text field's HTML text.
class StyleSheet {
public:
    // Sets (or replaces) the style of a class name.
    void setStyle(const std::string& name, TextStyle style) { styles_[name] = std::move(style); }
    // The style of a class name, or null.
    const TextStyle* getStyle(const std::string& name) const {
        auto it = styles_.find(name);
        return it == styles_.end() ? nullptr : &it->second;
    }
    // Removes every style.
    void clear() { styles_.clear(); }
    // Whether no style is set.
    bool empty() const { return styles_.empty(); }

private:
    std::map<std::string, TextStyle> styles_;
};

}  // namespace tovinka::platform
