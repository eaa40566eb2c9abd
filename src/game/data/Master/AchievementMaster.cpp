/*
 * Checks the rows of the achievement text in a first pass, then moves each non-empty one into the
 * daily or the general table in a second.
 */
#include "data/Master/AchievementMaster.h"

#include "data/Master/MasterTable.h"

namespace tovinka::data::Master {

namespace {

constexpr size_t kNo = 0;
constexpr size_t kTarget = 3;
constexpr size_t kRewardValue = 5;
constexpr size_t kKindCode = 6;

}  // namespace

AchievementMaster::AchievementMaster(std::string_view achievementText) {
    MasterTable file("Achievement.csv", achievementText, 2);
    const auto& rows = file.rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].empty()) {
            file.warn(r, 0, "the row is empty; it is skipped");
            continue;
        }
        file.checkCellCount(r, COLUMNS);
        for (size_t column : {kNo, kTarget, kRewardValue}) file.checkNumber(r, column);
    }
    for (auto& row : file.takeRows()) {
        if (row.empty()) continue;
        // A row too short to have a kind code counts as not daily.
        const bool daily = row.size() > kKindCode && row[kKindCode] == "daily";
        // Copied before the row is moved away; a number repeated within one table replaces the
        // earlier row.
        std::string key = row[kNo];
        (daily ? daily_ : achievement_)[std::move(key)] = std::move(row);
    }
}

}  // namespace tovinka::data::Master
