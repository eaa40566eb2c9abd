#pragma once

#include <cstdint>
#include <vector>

namespace tovinka {

namespace data {
class DebugManager;
namespace Master {
class Master;
}
}  // namespace data

// What the player has caught and how far capturing has come: the sheep ever caught of each kind
// (highest kind first) and in all, the capture level with its experience, the capture areas opened,
// and the mix-machine rolls made toward the next mix.
class CaptureRecords {
    friend class ProSavedKeys;
    friend class ProSaveCodecs;

public:
    struct CapturedCount {
        uint32_t no;
        uint32_t count;
        bool operator==(const CapturedCount&) const = default;
    };
    static constexpr double FIRST_RUN_NEXT_EXP = 999;

    // The experience table comes from the master; without one a level's experience stays as it was.
    explicit CaptureRecords(const data::Master::Master* master) : master_(master) {}

    // ---- sheep caught ----
    const std::vector<CapturedCount>& totalCapturedSheepCountByNo() const { return counts_; }
    uint32_t totalCapturedSheepCount() const { return totalCaptured_; }
    void setTotalCapturedSheepCount(uint32_t count) { totalCaptured_ = count; }
    // Records sheep of a kind caught; true when the kind is new to the records.
    bool addCapturedSheepCount(uint32_t no, uint32_t count);
    // Puts a kind's lifetime count as a save holds it, keeping the highest kind first.
    void putCapturedCount(CapturedCount row);
    void clearCapturedCounts() { counts_.clear(); }
    uint32_t capturedTotalSheepCountBy(uint32_t sheepNo) const;
    uint32_t capturedTopSheepNo() const;
    uint32_t totalSheepCapturedVarietyCount() const;

    // ---- capture level ----
    uint32_t captureLevel() const { return level_; }
    double captureExp() const { return exp_; }
    double captureNextExp() const { return nextExp_; }
    double remainingCaptureExp() const { return nextExp_ - exp_; }
    // Adds experience and raises the level as far as it reaches (each raise is logged to the balance
    // log when one is given); true when the level rose.
    bool addCaptureExp(double exp, data::DebugManager* debug);
    // The level within 1 and the highest; the experience is kept.
    void setCaptureLevel(uint32_t level);
    // A finite experience of at least 0 (others change nothing).
    void setCaptureExp(double exp);
    void setCaptureNextExp(double exp);
    // Reads the experience the current level needs from the master.
    void refreshNextExp();
    void resetNextExp() { nextExp_ = FIRST_RUN_NEXT_EXP; }

    // ---- capture areas ----
    const std::vector<uint32_t>& unlockedCaptureAreaNos() const { return unlockedAreas_; }
    void addUnlockedCaptureArea(uint32_t captureAreaNo);
    bool isUnlockedCaptureArea(uint32_t captureAreaNo) const;
    bool isCompleteCaptureArea(uint32_t captureAreaNo) const;
    void clearUnlockedCaptureAreas() { unlockedAreas_.clear(); }

    // ---- mix rolls ----
    uint32_t mixRollCount() const { return mixRollCount_; }
    void addMixRolls(uint32_t rolls) { mixRollCount_ += rolls; }
    void setMixRollCount(uint32_t rolls) { mixRollCount_ = rolls; }

private:
    // The experience the level needs, or none when the master cannot give it.
    double nextLevelExp(uint32_t level) const;

    const data::Master::Master* master_;
    // Highest kind first; the lookups search it in that order.
    std::vector<CapturedCount> counts_;
    uint32_t totalCaptured_ = 0;
    uint32_t level_ = 1;
    double exp_ = 0;
    double nextExp_ = FIRST_RUN_NEXT_EXP;
    std::vector<uint32_t> unlockedAreas_;
    uint32_t mixRollCount_ = 0;
};

}  // namespace tovinka
