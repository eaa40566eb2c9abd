#pragma once

#include <cstdint>
#include <vector>

namespace tovinka {

namespace data::Master {
class Master;
}

// The farm's three level tables (five pastures, nine workshops, twenty landmarks; every table always
// holds all its rows in number order), with what they give: the sheep capacity, the landmark bonus,
// the workshops built, and whether every workshop and landmark is fully upgraded.
class Facilities {
    friend class ProSavedKeys;
    friend class ProSaveCodecs;

public:
    struct AreaLevel {
        uint32_t no;
        int32_t level;  // -1 locked, 0 unlockable, 1 to 4 built
        bool operator==(const AreaLevel&) const = default;
    };
    struct FacilityLevel {
        uint32_t no;
        uint32_t level;
        uint32_t grade;
        bool operator==(const FacilityLevel&) const = default;
    };

    // The rates, capacity steps and landmark rows come from the master; without one they read as none.
    explicit Facilities(const data::Master::Master* master) : master_(master) {}

    const std::vector<AreaLevel>& areaLevelData() const { return areas_; }
    const std::vector<FacilityLevel>& factoryLevelData() const { return factories_; }
    const std::vector<FacilityLevel>& decorationLevelData() const { return decorations_; }

    // ---- pastures and workshops ----
    int32_t currentAreaLevel(uint32_t areaNo) const;
    uint32_t currentFactoryLevel(uint32_t factoryNo) const;
    uint32_t currentFactoryGrade(uint32_t factoryNo) const;
    uint32_t currentFactoryAreaLevel() const;
    uint32_t unlockedAreaNo() const;
    // Sets the pasture's level, then runs the unlock rule for it; NONE_LOCATION for no such pasture.
    uint32_t updateAreaLevel(uint32_t areaNo, int32_t newLevel);
    // False, and nothing changes, for no such workshop or a level beyond the tables.
    bool setFactoryLevel(uint32_t factoryNo, uint32_t newLevel);
    bool setFactoryGrade(uint32_t factoryNo, uint32_t newGrade);
    // Level and grade at once, as a developer preset writes them; false for no such workshop.
    bool setFactory(uint32_t factoryNo, uint32_t level, uint32_t grade);
    void updateUnlockedFactoryCount();
    uint32_t unlockedFactoryCount() const { return unlockedFactoryCount_; }
    void resetUnlockedFactoryCount() { unlockedFactoryCount_ = 0; }
    // The pasture that the change of that facility makes unlockable, or NONE_LOCATION.
    uint32_t updateAreaUnlockCondition(uint32_t facilityNo, int32_t newLevel);
    bool existsCanGradeUpFactory(uint32_t stonesHeld) const;
    bool isAllFactoriesUpgraded() const { return allFactoriesUpgraded_; }
    void updateAllFactoriesUpgraded();
    void setAllFactoriesUpgraded(bool upgraded) { allFactoriesUpgraded_ = upgraded; }

    // ---- capacity ----
    void updateTotalSheepCapacity();
    uint32_t sheepCapacity() const { return sheepCapacity_; }
    // Holds the capacity at that figure until the next recomputation (for tests and benchmarks that
    // stage a farm of a given size).
    void setSheepCapacity(uint32_t capacity) { sheepCapacity_ = capacity; }

    // ---- landmarks ----
    double updateDecorationBonus();
    double decorationBonus() const { return decorationBonus_; }
    // Holds the bonus at that figure until the next recomputation (for staged balance logs).
    void setDecorationBonus(double bonus) { decorationBonus_ = bonus; }
    void addDecoration(uint32_t no);
    bool hasDecoration(uint32_t no) const;
    uint32_t currentDecorationLevel(uint32_t no) const;
    uint32_t currentDecorationGrade(uint32_t no) const;
    // False, and nothing changes, for no such landmark or a level or grade beyond the tables.
    bool setDecorationLevel(uint32_t no, uint32_t newLevel);
    bool setDecorationGrade(uint32_t no, uint32_t newGrade);
    bool setDecoration(uint32_t no, uint32_t level, uint32_t grade);
    uint32_t decorationUnlockableState(uint32_t no) const;
    int32_t nextDecoNo(bool unlockableOnly = false) const;
    bool isCompleteGachaDecoration() const;
    bool isAllDecorationUpgraded() const { return allDecorationUpgraded_; }
    void updateAllDecorationUpgraded();
    void setAllDecorationUpgraded(bool upgraded) { allDecorationUpgraded_ = upgraded; }

    // The facility's rate at that level and grade; a rate the master cannot give counts as none.
    double facilityRateOf(uint32_t facilityNo, int32_t level, int32_t grade) const;
    // The sum of the built workshops' rates.
    double builtFactoryRateSum() const;

private:
    AreaLevel* areaRow(uint32_t areaNo);
    const AreaLevel* areaRow(uint32_t areaNo) const;
    FacilityLevel* factoryRow(uint32_t factoryNo);
    const FacilityLevel* factoryRow(uint32_t factoryNo) const;
    FacilityLevel* decorationRow(uint32_t no);
    const FacilityLevel* decorationRow(uint32_t no) const;

    const data::Master::Master* master_;
    std::vector<AreaLevel> areas_;
    std::vector<FacilityLevel> factories_;
    std::vector<FacilityLevel> decorations_;
    double decorationBonus_ = 0;
    uint32_t sheepCapacity_ = 0;
    uint32_t unlockedFactoryCount_ = 0;
    bool allFactoriesUpgraded_ = false;
    bool allDecorationUpgraded_ = false;
};

}  // namespace tovinka
