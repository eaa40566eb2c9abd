#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "scenes/MixRoom/MixRules.h"

namespace tovinka {
class Pro;
}
namespace tovinka::data::Master {
class Master;
}
namespace tovinka::platform {
class MovieClip;
}

namespace tovinka::scenes::MixRoom {

class MixLists;
class SheepRankMeter;

// What the sheep in the mix room would mix into, and how the room shows it: the sheep in the room,
// the experience of the machine and ball with the rolls, the kind that experience reaches and the
// rolls left to the next rank, drawn on the rank meter, the counters, the mix button and the icon of
// the resulting kind.
class MixForecast {
public:
    // The room's parts, read when drawn.
    struct Parts {
        const std::unique_ptr<MixLists>& lists;
        const std::unique_ptr<MixRules>& rules;
        const std::shared_ptr<SheepRankMeter>& rankMeter;
        const std::shared_ptr<platform::MovieClip>& mixButton;
        const std::shared_ptr<platform::MovieClip>& canNotMixLabel;
        const std::shared_ptr<platform::MovieClip>& resultSheepIcon;
        // Sets a text field of the room.
        std::function<void(const char* child, const std::string& value)> setText;
    };

    // Both outlive the forecast.
    MixForecast(const Pro& pro, const data::Master::Master& master, Parts parts);

    uint32_t countSheep();
    // The experience, and the kind it reaches.
    double reckonExp();
    void drawRankMeter();
    void drawSheepCounter();
    void drawMixButton();
    void drawResultSheep();
    MixRules::Limits limits() const;

    uint32_t totalSheepCount = 0;
    uint32_t resultSheepNo = 1;
    double baseExp = 0;
    double totalExp = 0;
    int32_t remainingRollCount = 0;

private:
    const Pro& pro;
    const data::Master::Master& master;
    Parts parts;
};

}  // namespace tovinka::scenes::MixRoom
