#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tovinka::platform {
class BitmapData;
}

namespace tovinka::platform::painters {

// One picture to check the generated sprite art at a glance: pictures from the art library on a grid,
// each with its name.
class ContactSheet {
public:
    // At least one name for every rule of the sprite catalogue: every pose of one kind, one pose of kinds
    // of every colour, the bonus sheep, yarn balls of every colour and phase, glyphs, products, grass,
    // effects, stones and vehicles.
    static std::vector<std::string> sampleNames();
    // The named pictures on a grid of `columns`, each scaled down to fit its cell.
    static std::shared_ptr<platform::BitmapData> compose(const std::vector<std::string>& names,
                                                         int columns = 14);
};

}  // namespace tovinka::platform::painters
