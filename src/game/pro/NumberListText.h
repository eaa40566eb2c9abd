#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovinka {

// "1,2,5": a list of numbers as the player state's log lines show it.
inline std::string numberListText(const std::vector<uint32_t>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(list[i]);
    }
    return text;
}

}  // namespace tovinka
