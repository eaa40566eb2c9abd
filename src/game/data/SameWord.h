#pragma once

#include <string_view>

namespace tovinka::data {

// Whether two pose or direction words are equal. Movers hold views of the classes' word constants, so
// that words seen unchanged frame after frame share their address and answer without reading letters;
// only views of other texts compare them.
inline bool sameWord(std::string_view a, std::string_view b) {
    return (a.data() == b.data() && a.size() == b.size()) || a == b;
}

}  // namespace tovinka::data
