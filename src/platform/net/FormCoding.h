#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovinka::platform {

// Name and value pairs in the URL-encoded form format ("a=1&b=x%20y").
class FormCoding {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // The percent-encoded form of one text (every byte but letters, digits and "-._~" escaped).
    static std::string escape(const std::string& text);
    // The pairs as one form body, in their order.
    static std::string encode(const Pairs& pairs);
    // The pairs of a form text in their order ("+" read as a blank); empty text gives no pairs;
    // nullopt (and a log line) when the text is not URL-encoded pairs.
    static std::optional<Pairs> decode(const std::string& text);
};

}  // namespace tovinka::platform
