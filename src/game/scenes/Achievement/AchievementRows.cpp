/*
 * Picks the missions to list and turns their master text into typed rows. build walks today's
 * daily numbers first, then groups the achievements by genre and takes one from each group. usable
 * drops rows whose numbers cannot be shown, before rowOf converts the rest and adds the player's
 * progress. Nothing is kept between calls, so a list goes stale when the player's state changes
 * and has to be built again.
 */
#include "scenes/Achievement/AchievementRows.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Pro.h"
#include "data/Master/AchievementMaster.h"
#include "data/Master/MasterCell.h"
#include "platform/core/Log.h"

namespace tovinka::scenes::Achievement {

using data::Master::MasterCell;

namespace {

// Column positions in a master row; dailies and achievements share the one layout.
constexpr size_t kNo = 0;
constexpr size_t kTarget = 3;
constexpr size_t kRewardValue = 5;
constexpr size_t kKind = 6;
constexpr size_t kGenre = 7;
constexpr size_t kReward = 8;

bool contains(const std::vector<uint32_t>& list, uint32_t no) {
    return std::find(list.begin(), list.end(), no) != list.end();
}

// Whether the row's numbers can be shown; a row that cannot is logged.
bool usable(const std::vector<std::string>& row) {
    const std::string& target = MasterCell::textAt(row, kTarget);
    const std::string& value = MasterCell::textAt(row, kRewardValue);
    const double t = MasterCell::toDouble(target);
    const double v = MasterCell::toDouble(value);
    // Empty text is refused by itself, whatever number it would convert to.
    if (target.empty() || value.empty() || !std::isfinite(t) || !std::isfinite(v) || t < 0 || v < 0) {
        platform::Log::write("AchievementPop: mission " + MasterCell::textAt(row, kKind) + " " +
                             MasterCell::textAt(row, kNo) + " has target \"" + target + "\" and value \"" + value +
                             "\"; the row is left out");
        return false;
    }
    return true;
}

// Guards the cast, which is undefined for a double outside the range: 3.9 becomes 3, -1 and NaN
// become 0, and 5000000000 becomes 4294967295.
uint32_t asCount(double value) {
    if (!std::isfinite(value) || value <= 0) return 0;
    return value >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(value);
}

AchievementRows::Row rowOf(const Pro& pro, const std::vector<std::string>& cells, bool daily, bool received) {
    AchievementRows::Row row;
    row.no = MasterCell::intAt(cells, kNo);
    row.achievementType = daily ? "daily" : MasterCell::textAt(cells, kKind);
    row.genre = MasterCell::textAt(cells, kGenre);
    row.total = asCount(MasterCell::doubleAt(cells, kTarget));
    row.current = asCount(pro.missionMeasure(row.genre, daily));
    row.rewardType = MasterCell::textAt(cells, kReward);
    const double value = MasterCell::doubleAt(cells, kRewardValue);
    // A money reward scales with the player: 0.5 at a peak of 2000 is 1000. The amount is fixed
    // here, and a tap later passes on this same number.
    row.rewardNum = row.rewardType == "money" ? value * pro.sales().peakSalesPerDay() : value;
    row.isReceived = received;
    return row;
}

}  // namespace

std::vector<AchievementRows::Row> AchievementRows::build(const Pro& pro, data::Master::AchievementMaster& master) {
    std::vector<Row> rows;
    auto& dailies = master.dailyList();
    for (uint32_t no : pro.missions().todayDailyNos()) {
        const auto it = dailies.find(std::to_string(no));
        if (it == dailies.end()) {
            platform::Log::write("AchievementPop: daily " + std::to_string(no) + " is not in the master; left out");
            continue;
        }
        if (!usable(it->second)) continue;
        rows.push_back(rowOf(pro, it->second, true, contains(pro.missions().todayDailyReceivedNos(), no)));
    }
    // Genres in the order of their first row's number.
    std::vector<std::string> genres;
    // Points into the master's own rows, so that list must stay unchanged until build returns.
    std::map<std::string, std::vector<const std::vector<std::string>*>> byGenre;
    for (const auto& [key, cells] : master.achievementList()) {
        if (!usable(cells)) continue;
        const std::string& genre = MasterCell::textAt(cells, kGenre);
        // Has to come before the next line, whose lookup creates the key.
        if (!byGenre.count(genre)) genres.push_back(genre);
        byGenre[genre].push_back(&cells);
    }
    for (const std::string& genre : genres) {
        auto& list = byGenre[genre];
        // As text, "100" would sort ahead of "20". Rows with equal targets keep the master's
        // order.
        std::stable_sort(list.begin(), list.end(), [](const auto* a, const auto* b) {
            return MasterCell::doubleAt(*a, kTarget) < MasterCell::doubleAt(*b, kTarget);
        });
        // With targets 10, 50 and 100 and the first received, 50 is shown; once all are received,
        // 100 stays as a received row.
        const auto open = std::find_if(list.begin(), list.end(), [&pro](const auto* cells) {
            return !contains(pro.missions().achievementReceivedNos(), MasterCell::uintAt(*cells, kNo));
        });
        if (open != list.end()) {
            rows.push_back(rowOf(pro, **open, false, false));
        } else {
            // back() is valid because a genre is listed together with its first row.
            rows.push_back(rowOf(pro, *list.back(), false, true));
        }
    }
    return rows;
}

}  // namespace tovinka::scenes::Achievement
