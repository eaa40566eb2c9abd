/*
 * Turns named markers into one list of stone places per pasture, sorted by id. Both constructors
 * go through readMarkers, which fills the public lists; getPlace then reads them by position with
 * a bounds check. Only copied numbers are kept, so nothing here depends on the markers after
 * construction.
 */
#include "data/Master/RainbowStoneMaster.h"

#include <algorithm>
#include <string>

#include "data/Master/Master.h"
#include "data/Master/MasterCell.h"
#include "platform/core/Log.h"
#include "platform/display/ClipSource.h"
#include "platform/display/MovieClip.h"

namespace tovinka::data::Master {

namespace {

constexpr const char* kClipName = "RAINBOW_STONE_PLACES";

// Takes out just the first occurrence and leaves the text as it is when the part is missing.
void eraseFirst(std::string& text, const std::string& part) {
    const size_t at = text.find(part);
    if (at != std::string::npos) text.erase(at, part.size());
}

}  // namespace

RainbowStoneMaster::RainbowStoneMaster() {
    auto clip = platform::ClipSource::create(kClipName);
    // Settles the clip on frame 1 before its children are read. They can go afterwards, as each
    // Place holds copies of the coordinates.
    clip->gotoAndStop(1);
    readMarkers(*clip);
    clip->removeChildren();
}

RainbowStoneMaster::RainbowStoneMaster(const platform::DisplayObjectContainer& markers) {
    readMarkers(markers);
}

void RainbowStoneMaster::readMarkers(const platform::DisplayObjectContainer& markers) {
    for (int i = 0; i < markers.numChildren(); ++i) {
        const auto child = markers.getChildAt(i);
        const std::string& name = child->name();
        if (name == "dummy") continue;
        // Tested in pasture order, as a name may contain more than one of the tags.
        size_t list = PASTURE_COUNT;
        for (size_t p = 0; p < PASTURE_COUNT; ++p) {
            std::string tag = "a";
            tag += std::to_string(p + 1);
            if (name.find(tag) != std::string::npos) {
                list = p;
                break;
            }
        }
        // A name with none of the five tags is passed over without a log line.
        if (list == PASTURE_COUNT) continue;
        // For "a3_12" the loop above gives list 2; erasing "a3_" here leaves "12", so the place
        // gets area FIRST_AREA + 2 and id 12.
        std::string idText = name;
        for (size_t p = 1; p <= PASTURE_COUNT; ++p) {
            std::string tag = "a";
            tag += std::to_string(p);
            tag += '_';
            eraseFirst(idText, tag);
        }
        fallingPlaces[list].push_back({static_cast<uint32_t>(Master::FIRST_AREA + list),
                                       MasterCell::toInt(idText), child->x(), child->y()});
    }
    // Children come in the clip's own order, while getPlace counts in order of id, hence the sort;
    // equal ids keep the clip's order. A short list is only logged: with 8 markers, getPlace
    // returns none for index 8 and 9.
    for (size_t p = 0; p < PASTURE_COUNT; ++p) {
        std::stable_sort(fallingPlaces[p].begin(), fallingPlaces[p].end(),
                         [](const Place& a, const Place& b) { return a.id < b.id; });
        if (fallingPlaces[p].size() < PLACES_PER_PASTURE) {
            platform::Log::write(std::string("RainbowStoneMaster: ") + kClipName + " holds " +
                                 std::to_string(fallingPlaces[p].size()) + " markers for pasture " +
                                 std::to_string(p + 1) + ", " + std::to_string(PLACES_PER_PASTURE) +
                                 " needed");
        }
    }
}

std::optional<RainbowStoneMaster::Place> RainbowStoneMaster::getPlace(size_t area, size_t index) const {
    if (area < PASTURE_COUNT && index < fallingPlaces[area].size()) return fallingPlaces[area][index];
    platform::Log::write("RainbowStoneMaster.getPlace: no place " + std::to_string(index) +
                         " in pasture list " + std::to_string(area));
    return std::nullopt;
}

}  // namespace tovinka::data::Master
