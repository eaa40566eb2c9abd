#pragma once

#include <string>

namespace tovinka::platform::painters {

// What a sheep picture shows of its kind: the base-colour word, the variety (which picks the kind's
// details) and whether it is the bonus coin sheep.
struct SheepLook {
    std::string baseColor = "white";
    std::string variety;
    bool bonus = false;
};

}  // namespace tovinka::platform::painters
