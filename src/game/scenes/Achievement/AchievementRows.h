#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovinka {
class Pro;
namespace data::Master {
class AchievementMaster;
}
}  // namespace tovinka

namespace tovinka::scenes::Achievement {

// Which rows the missions list shows: today's dailies in slot order, then per genre the first
// achievement not yet received (by target, compared as numbers), or the genre's last one as received.
class AchievementRows {
public:
    struct Row {
        int32_t no = 0;
        std::string achievementType;  // "daily" or "achievement"
        std::string genre;
        uint32_t total = 0;  // the target
        uint32_t current = 0;
        std::string rewardType;
        double rewardNum = 0;  // for "money" the value times the peak sales per day
        bool isReceived = false;
    };

    // Rows the master does not know, or whose target or reward value is no number, are left out with a
    // log line.
    static std::vector<Row> build(const Pro& pro, data::Master::AchievementMaster& master);
};

}  // namespace tovinka::scenes::Achievement
