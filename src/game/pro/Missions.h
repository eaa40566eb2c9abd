#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tovinka {

namespace data::Master {
class Master;
}

// The daily missions and the achievements: the calendar day of today's missions, their numbers, the
// ones rewarded today and the achievements ever rewarded, and whether some reward waits.
class Missions {
    friend class ProSavedKeys;

public:
    // A mission row's current count by its genre code (today's for a daily, lifetime for an achievement).
    using Measure = std::function<double(const std::string& contentCode, bool daily)>;

    int64_t dailyAt() const { return dailyAt_; }
    void shiftDailyAtBack(int64_t ms) { dailyAt_ -= ms; }
    const std::vector<uint32_t>& todayDailyNos() const { return todayDailyNos_; }
    const std::vector<uint32_t>& todayDailyReceivedNos() const { return todayDailyReceivedNos_; }
    const std::vector<uint32_t>& achievementReceivedNos() const { return achievementReceivedNos_; }
    void setTodayDailyNos(std::vector<uint32_t> nos) { todayDailyNos_ = std::move(nos); }
    void setTodayDailyReceivedNos(std::vector<uint32_t> nos) { todayDailyReceivedNos_ = std::move(nos); }
    void setAchievementReceivedNos(std::vector<uint32_t> nos) { achievementReceivedNos_ = std::move(nos); }

    // On a new calendar day draws today's missions and clears today's rewards; true when the day turned.
    bool updateDaily();
    // Today's dailies rewarded, at most the two that count toward the "complete" mission.
    uint32_t todayDailyClearedCount() const;
    // "daily" records a daily mission rewarded today; any other type an achievement.
    void recordReceivedAchievement(const std::string& achievementType, int32_t no);
    void receiveDaily(uint32_t no) { todayDailyReceivedNos_.push_back(no); }
    void receiveAchievement(uint32_t no) { achievementReceivedNos_.push_back(no); }

    bool existsCanReceiveRewardAchievement() const { return existsCanReceive_; }
    void setExistsCanReceiveRewardAchievement(bool exists) { existsCanReceive_ = exists; }
    // Looks for a mission reached and not yet rewarded, today's dailies first.
    void updateExistsCanReceiveRewardAchievement(const data::Master::Master* master, const Measure& measure);

private:
    int64_t dailyAt_ = 0;
    std::vector<uint32_t> todayDailyNos_;
    std::vector<uint32_t> todayDailyReceivedNos_;
    std::vector<uint32_t> achievementReceivedNos_;
    bool existsCanReceive_ = false;
};

}  // namespace tovinka
