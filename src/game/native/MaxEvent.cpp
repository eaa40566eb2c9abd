/*
 * Parses a status callback into a typed event: fromStatus() rejects an empty code and otherwise
 * wraps the details that parseDetails() extracts from the level text.
 */
#include "native/MaxEvent.h"

#include <array>
#include <regex>
#include <utility>

namespace tovinka::native {

MaxEvent::Details MaxEvent::parseDetails(const std::string& level) {
    // Static, so the pattern is compiled once, on the first call.
    static const std::regex blanksAroundComma(R"(\s*,\s*)");
    std::string text = std::regex_replace(level, blanksAroundComma, ",");
    if (!text.empty() && text.front() == ',') text.erase(0, 1);
    if (!text.empty() && text.back() == ',') text.pop_back();

    Details details;
    // Each key is paired with a pointer into the local details, so the loop below fills the result
    // in place.
    const std::array<std::pair<const char*, std::string*>, 6> keys{{
        {"AdUnitID:", &details.adUnitID},
        {"AdNetworkName:", &details.adNetworkName},
        {"Placement:", &details.placement},
        {"CreativeId:", &details.creativeId},
        {"ErrorCode:", &details.errorCode},
        {"ErrorMessage:", &details.errorMessage},
    }};
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        // Only the key is cut out, and text around it stays. "AdUnitID:a1 , Placement:home" gives
        // "a1" and "home"; a later item with the same key replaces the earlier value, and an item
        // without a key is skipped.
        for (const auto& [key, field] : keys) {
            const size_t at = item.find(key);
            if (at == std::string::npos) continue;
            *field = item;
            field->erase(at, std::char_traits<char>::length(key));
        }
        // A run of commas is one separator.
        start = text.find_first_not_of(',', end);
        if (start == std::string::npos) break;
    }
    return details;
}

std::optional<MaxEvent> MaxEvent::fromStatus(const std::string& code, const std::string& level) {
    if (code.empty()) return std::nullopt;
    return MaxEvent(code, parseDetails(level));
}

}  // namespace tovinka::native
