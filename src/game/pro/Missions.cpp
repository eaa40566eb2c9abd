/*
 * Draws the daily missions and works out whether a reward is waiting. updateDaily replaces the
 * day's numbers and empties the day's received list, which the cleared count and the reward search
 * both read. The waiting flag is a stored result: recording a reward does not change it until the
 * search runs again.
 */
#include "pro/Missions.h"

#include <algorithm>

#include "data/Master/Master.h"
#include "data/Master/MasterCell.h"
#include "platform/core/Log.h"
#include "platform/time/LocalDate.h"
#include "pro/NumberListText.h"
#include "utilities/RandomUtils.h"

namespace tovinka {

namespace {

bool contains(const std::vector<uint32_t>& list, uint32_t no) {
    return std::find(list.begin(), list.end(), no) != list.end();
}

}  // namespace

bool Missions::updateDaily() {
    const int64_t now = platform::LocalDate::nowMs();
    const auto today = platform::LocalDate::fields(now);
    const auto last = platform::LocalDate::fields(dailyAt_);
    // Any difference in the date counts, so a clock set back by a day also brings a new draw.
    if (today.year == last.year && today.month == last.month && today.day == last.day) return false;
    dailyAt_ = now;
    todayDailyReceivedNos_ = {};
    // One number is 2 or 5, one is 3 or 4, and 1 comes last, so the three never repeat.
    const uint32_t first = utilities::RandomUtils::range(0, 1) == 0 ? 2 : 5;
    const uint32_t second = utilities::RandomUtils::range(0, 1) == 0 ? 3 : 4;
    todayDailyNos_ = {first, second, 1};
    platform::Log::write("Pro.updateDaily: a new day " + platform::LocalDate::format(now) + ", missions " +
                         numberListText(todayDailyNos_));
    return true;
}

uint32_t Missions::todayDailyClearedCount() const {
    // With all three of the day's missions rewarded the list holds 3 numbers, and the cap makes
    // that 2.
    return std::min<uint32_t>(2, static_cast<uint32_t>(todayDailyReceivedNos_.size()));
}

void Missions::recordReceivedAchievement(const std::string& achievementType, int32_t no) {
    if (achievementType == "daily") {
        receiveDaily(static_cast<uint32_t>(no));
    } else {
        receiveAchievement(static_cast<uint32_t>(no));
    }
}

void Missions::updateExistsCanReceiveRewardAchievement(const data::Master::Master* master,
                                                       const Measure& measure) {
    using data::Master::MasterCell;
    constexpr size_t kTarget = 3;
    constexpr size_t kContentCode = 7;
    existsCanReceive_ = false;
    if (!master || !master->achievement) return;
    const auto reached = [&measure](const std::vector<std::string>& row, bool daily) {
        return measure(MasterCell::textAt(row, kContentCode), daily) >= MasterCell::doubleAt(row, kTarget);
    };
    auto& dailyList = master->achievement->dailyList();
    for (uint32_t no : todayDailyNos_) {
        const auto it = dailyList.find(std::to_string(no));
        // A number without a master row is skipped, as is one already rewarded.
        if (it == dailyList.end() || contains(todayDailyReceivedNos_, no)) continue;
        if (reached(it->second, true)) {
            existsCanReceive_ = true;
            return;
        }
    }
    for (const auto& [key, row] : master->achievement->achievementList()) {
        if (contains(achievementReceivedNos_, MasterCell::uintAt(row, 0))) continue;
        if (reached(row, false)) {
            existsCanReceive_ = true;
            return;
        }
    }
}

}  // namespace tovinka
