#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tovinka {

// What the developer tools keep in the player state: the switch that lets reward popups treat a tap on
// the video button as a finished video, and the rows of the balance log.
class DeveloperSwitches {
    friend class ProSaveCodecs;

public:
    bool debugRewardSkip() const { return rewardSkip_; }
    void setDebugRewardSkip(bool skip) { rewardSkip_ = skip; }

    const std::vector<std::string>& logData() const { return logData_; }
    void appendLog(std::string row) { logData_.push_back(std::move(row)); }
    void clearLog() { logData_.clear(); }
    void setLogData(std::vector<std::string> rows) { logData_ = std::move(rows); }

private:
    bool rewardSkip_ = false;
    std::vector<std::string> logData_;
};

}  // namespace tovinka
