#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovinka::platform {

// Standard Base64 (with "=" padding) of byte arrays.
class Base64 {
public:
    // The Base64 text of the bytes.
    static std::string encode(const std::vector<uint8_t>& bytes);
    // The bytes of a Base64 text; nullopt (and a log line) when the text is not valid Base64.
    static std::optional<std::vector<uint8_t>> decode(const std::string& text);
};

}  // namespace tovinka::platform
