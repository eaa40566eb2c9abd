#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tovinka::platform {
class DisplayObjectContainer;
}

namespace tovinka::data::Master {

// The places on the farm where rainbow stones fall, read once from the markers of the art clip
// "RAINBOW_STONE_PLACES": a marker named "a<pasture>_<id>" stands at its place in field units.
class RainbowStoneMaster {
public:
    struct Place {
        uint32_t areaNo;
        int32_t id;
        double x;
        double y;
    };

    static constexpr size_t PASTURE_COUNT = 5;
    // The field shows this many stones per pasture, at the places of the lowest ids.
    static constexpr size_t PLACES_PER_PASTURE = 10;

    // Reads the markers of the art-library clip.
    RainbowStoneMaster();
    // Reads the markers among the children of an already built container.
    explicit RainbowStoneMaster(const platform::DisplayObjectContainer& markers);

    // Index 0 to 4 for the first, train, mining, boat and airship pastures; each sorted by id.
    std::array<std::vector<Place>, PASTURE_COUNT> fallingPlaces;

    // Place `index` of pasture list `area` (pasture number − 1); none (and a log line) beyond the markers.
    std::optional<Place> getPlace(size_t area, size_t index) const;

private:
    void readMarkers(const platform::DisplayObjectContainer& markers);
};

}  // namespace tovinka::data::Master
