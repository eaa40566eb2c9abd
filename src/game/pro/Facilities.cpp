/*
 * Keeps the levels and grades of pastures, workshops and landmarks in three tables searched by
 * facility number. Reads and writes go through the row finders, whose null for an unknown number
 * becomes 0 in the level and grade getters and no change in the setters. Changing a pasture's
 * level also runs the unlock rule, while the workshop setters leave that call to their caller.
 * Capacity, landmark bonus, workshop count and the two fully-upgraded flags are stored results:
 * the setters leave them untouched, so the matching update method must run after a change and
 * before they are read. Only addDecoration refreshes the bonus itself.
 */
#include "pro/Facilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "data/Master/Master.h"
#include "platform/core/Log.h"
#include "pro/ProLimits.h"
#include "system/SaveValue.h"

namespace tovinka {

using data::Master::Master;

namespace {

void log(const std::string& text) {
    platform::Log::write("Pro." + text);
}

// -1 is a valid level here, because it is the locked state that the unlock rule looks for.
bool isAreaLevel(int32_t level) {
    return level >= -1 && level <= 4;
}

bool isFacilityLevel(uint32_t level) {
    return level <= ProLimits::MAX_FACILITY_LEVEL;
}

// Grades start at 1, unlike facility levels, where 0 stands for not built.
bool isGrade(uint32_t grade, uint32_t maxGrade) {
    return grade >= 1 && grade <= maxGrade;
}

// The value is 64 bits wide so that a negative pasture level and any unsigned 32-bit level or
// grade both print unchanged.
void logOutOfRange(const char* operation, uint32_t no, int64_t value) {
    log(std::string(operation) + ": " + std::to_string(value) + " is out of range for facility " +
        std::to_string(no) + "; nothing changes");
}

// Writes a level or grade of a row found by number; false, and nothing changes, for no row or a value
// out of range.
bool writeRow(Facilities::FacilityLevel* row, uint32_t Facilities::FacilityLevel::*member, uint32_t value,
              bool inRange, const char* operation, uint32_t no) {
    // An unknown number ends here without a log line; only a value out of range is logged.
    if (!row) return false;
    if (!inRange) {
        logOutOfRange(operation, no, value);
        return false;
    }
    row->*member = value;
    return true;
}

}  // namespace

Facilities::AreaLevel* Facilities::areaRow(uint32_t areaNo) {
    // as_const selects the const overload, so one search serves both. Casting the const away again
    // is allowed because this overload is only called on a non-const object.
    return const_cast<AreaLevel*>(std::as_const(*this).areaRow(areaNo));
}
const Facilities::AreaLevel* Facilities::areaRow(uint32_t areaNo) const {
    for (const auto& row : areas_) {
        if (row.no == areaNo) return &row;
    }
    return nullptr;
}
Facilities::FacilityLevel* Facilities::factoryRow(uint32_t factoryNo) {
    return const_cast<FacilityLevel*>(std::as_const(*this).factoryRow(factoryNo));
}
const Facilities::FacilityLevel* Facilities::factoryRow(uint32_t factoryNo) const {
    for (const auto& row : factories_) {
        if (row.no == factoryNo) return &row;
    }
    return nullptr;
}
Facilities::FacilityLevel* Facilities::decorationRow(uint32_t no) {
    return const_cast<FacilityLevel*>(std::as_const(*this).decorationRow(no));
}
const Facilities::FacilityLevel* Facilities::decorationRow(uint32_t no) const {
    for (const auto& row : decorations_) {
        if (row.no == no) return &row;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// pastures and workshops

int32_t Facilities::currentAreaLevel(uint32_t areaNo) const {
    // A number without a row reads as 0, which looks like an unlockable pasture, not like a locked
    // one (-1).
    const AreaLevel* row = areaRow(areaNo);
    return row ? row->level : 0;
}

uint32_t Facilities::currentFactoryLevel(uint32_t factoryNo) const {
    const FacilityLevel* row = factoryRow(factoryNo);
    return row ? row->level : 0;
}

uint32_t Facilities::currentFactoryGrade(uint32_t factoryNo) const {
    const FacilityLevel* row = factoryRow(factoryNo);
    return row ? row->grade : 0;
}

// Counts the built workshops from the start of the table up to the first unbuilt one. Levels 3, 1,
// 0, 2 give 2 here, while updateUnlockedFactoryCount would count 3.
uint32_t Facilities::currentFactoryAreaLevel() const {
    uint32_t count = 0;
    for (const auto& row : factories_) {
        if (row.level == 0) break;
        ++count;
    }
    return count;
}

// Searches from the last pasture down, so the highest built one wins even if a lower one is not
// built; 0 means none is. The countdown is unsigned and needs FIRST_AREA to be at least 1 to end.
uint32_t Facilities::unlockedAreaNo() const {
    for (uint32_t areaNo = Master::AIRSHIP_AREA; areaNo >= Master::FIRST_AREA; --areaNo) {
        if (currentAreaLevel(areaNo) >= 1) return areaNo;
    }
    return 0;
}

uint32_t Facilities::updateAreaLevel(uint32_t areaNo, int32_t newLevel) {
    AreaLevel* row = areaRow(areaNo);
    if (!row) return Master::NONE_LOCATION;
    if (!isAreaLevel(newLevel)) {
        logOutOfRange("updateAreaLevel", areaNo, newLevel);
        return Master::NONE_LOCATION;
    }
    // The level must be stored before the rule runs, because the rule reads the tables and ignores
    // the level passed to it.
    row->level = newLevel;
    return updateAreaUnlockCondition(areaNo, newLevel);
}

bool Facilities::setFactoryLevel(uint32_t factoryNo, uint32_t newLevel) {
    return writeRow(factoryRow(factoryNo), &FacilityLevel::level, newLevel, isFacilityLevel(newLevel),
                    "updateFactoryLevel", factoryNo);
}

bool Facilities::setFactoryGrade(uint32_t factoryNo, uint32_t newGrade) {
    return writeRow(factoryRow(factoryNo), &FacilityLevel::grade, newGrade,
                    isGrade(newGrade, ProLimits::MAX_FACTORY_GRADE), "updateFactoryGrade", factoryNo);
}

bool Facilities::setFactory(uint32_t factoryNo, uint32_t level, uint32_t grade) {
    // Both values are checked before either is written, so a bad grade cannot leave a new level
    // beside the old grade.
    if (!factoryRow(factoryNo) || !isFacilityLevel(level) || !isGrade(grade, ProLimits::MAX_FACTORY_GRADE)) {
        logOutOfRange("setFactory", factoryNo, level);
        return false;
    }
    return setFactoryLevel(factoryNo, level) && setFactoryGrade(factoryNo, grade);
}

// Unlike currentFactoryAreaLevel, this counts built workshops wherever they stand in the table,
// and the result stays as it is until the next call.
void Facilities::updateUnlockedFactoryCount() {
    unlockedFactoryCount_ = static_cast<uint32_t>(std::count_if(
        factories_.begin(), factories_.end(), [](const FacilityLevel& r) { return r.level >= 1; }));
}

// A pasture opens when it is still locked, the one before it has reached level 4 and the gate's
// workshop is built. Either of those two can be the last to arrive, so a change of either one
// checks the gate. With HAT_FACTORY at level 1 and MINING_AREA at -1, raising TRAIN_AREA to 4 sets
// MINING_AREA to 0 and returns it.
uint32_t Facilities::updateAreaUnlockCondition(uint32_t facilityNo, int32_t) {
    struct Gate {
        uint32_t previousArea;
        uint32_t workshop;
        uint32_t area;
    };
    static constexpr Gate kGates[] = {
        {Master::FIRST_AREA, Master::MUFFLER_FACTORY, Master::TRAIN_AREA},
        {Master::TRAIN_AREA, Master::HAT_FACTORY, Master::MINING_AREA},
        {Master::MINING_AREA, Master::TIE_FACTORY, Master::BOAT_AREA},
        {Master::BOAT_AREA, Master::BAG_FACTORY, Master::AIRSHIP_AREA},
    };
    for (const Gate& gate : kGates) {
        if (facilityNo != gate.previousArea && facilityNo != gate.workshop) continue;
        if (currentAreaLevel(gate.area) == -1 && currentAreaLevel(gate.previousArea) >= 4 &&
            currentFactoryLevel(gate.workshop) >= 1) {
            // This calls back into the rule for the pasture just opened, but stops there: the next
            // gate needs that pasture at level 4 and it is now at 0.
            updateAreaLevel(gate.area, 0);
            return gate.area;
        }
        return Master::NONE_LOCATION;
    }
    return Master::NONE_LOCATION;
}

// Asks whether the stones pay for at least one single upgrade, not for several together. Unbuilt
// workshops and those at the top grade are passed over.
bool Facilities::existsCanGradeUpFactory(uint32_t stonesHeld) const {
    if (!master_ || !master_->price) return false;
    for (const auto& row : factories_) {
        if (row.level == 0 || row.grade >= ProLimits::MAX_FACTORY_GRADE) continue;
        const double stones = master_->price->gradeUpStone(row.no, static_cast<int32_t>(row.grade) + 1);
        // A price of 0 or less counts as no upgrade on offer, not as a free one.
        if (stones > 0 && stones <= stonesHeld) return true;
    }
    return false;
}

void Facilities::updateAllFactoriesUpgraded() {
    // Looks at grades alone, not levels, and an empty table would give true.
    allFactoriesUpgraded_ = std::all_of(factories_.begin(), factories_.end(), [](const FacilityLevel& r) {
        return r.grade >= ProLimits::MAX_FACTORY_GRADE;
    });
}

// ---------------------------------------------------------------------------------------------------
// capacity

void Facilities::updateTotalSheepCapacity() {
    if (!master_ || !master_->facility) {
        log("updateTotalSheepCapacity: no facility master; the capacity stays " +
            std::to_string(sheepCapacity_));
        return;
    }
    // Each level adds its own step, so a pasture at level 3 brings the steps of levels 1, 2 and 3.
    // Pastures at -1 or 0 never enter the inner loop.
    double capacity = 0;
    for (const auto& row : areas_) {
        for (int32_t level = 1; level <= row.level; ++level) {
            const double step = master_->facility->additionalCapacity(row.no, level);
            if (std::isfinite(step) && step > 0) capacity += step;
        }
    }
    // The sum is capped before the cast, since converting a double beyond the range of uint32_t is
    // undefined behaviour.
    sheepCapacity_ = static_cast<uint32_t>(std::min(capacity, double(std::numeric_limits<uint32_t>::max())));
}

// ---------------------------------------------------------------------------------------------------
// landmarks

double Facilities::updateDecorationBonus() {
    // Landmark rates multiply, so the product starts at 1: built landmarks with rates 1.5 and 2
    // give 3, and with none built the bonus is 1.
    double bonus = 1;
    for (const auto& row : decorations_) {
        if (row.level < 1) continue;
        bonus *= facilityRateOf(row.no, static_cast<int32_t>(row.level), static_cast<int32_t>(row.grade));
    }
    decorationBonus_ = bonus;
    return decorationBonus_;
}

void Facilities::addDecoration(uint32_t no) {
    FacilityLevel* row = decorationRow(no);
    if (!row) return;
    row->level = 1;
    updateDecorationBonus();
}

bool Facilities::hasDecoration(uint32_t no) const {
    const FacilityLevel* row = decorationRow(no);
    return row && row->level >= 1;
}

uint32_t Facilities::currentDecorationLevel(uint32_t no) const {
    const FacilityLevel* row = decorationRow(no);
    return row ? row->level : 0;
}

uint32_t Facilities::currentDecorationGrade(uint32_t no) const {
    const FacilityLevel* row = decorationRow(no);
    return row ? row->grade : 0;
}

bool Facilities::setDecorationLevel(uint32_t no, uint32_t newLevel) {
    return writeRow(decorationRow(no), &FacilityLevel::level, newLevel, isFacilityLevel(newLevel),
                    "updateDecorationLevel", no);
}

bool Facilities::setDecorationGrade(uint32_t no, uint32_t newGrade) {
    return writeRow(decorationRow(no), &FacilityLevel::grade, newGrade,
                    isGrade(newGrade, ProLimits::MAX_DECORATION_GRADE), "updateDecorationGrade", no);
}

bool Facilities::setDecoration(uint32_t no, uint32_t level, uint32_t grade) {
    // As in setFactory, both values are checked first so that level and grade change together or
    // not at all.
    if (!decorationRow(no) || !isFacilityLevel(level) || !isGrade(grade, ProLimits::MAX_DECORATION_GRADE)) {
        logOutOfRange("setDecoration", no, level);
        return false;
    }
    return setDecorationLevel(no, level) && setDecorationGrade(no, grade);
}

// 0 means it can be unlocked, 1 that no pasture as far as its own is built yet, 2 that its
// pasture's level is too low. For a landmark on pasture 3 that needs level 2, a farm built up to
// pasture 2 gives 1, and pasture 3 at level 1 gives 2.
uint32_t Facilities::decorationUnlockableState(uint32_t no) const {
    const auto* info = master_ && master_->decoration ? master_->decoration->info(no) : nullptr;
    if (!info) {
        log("decorationUnlockableState: no landmark row for " + std::to_string(no) + "; it reads as locked");
        return 1;
    }
    if (info->placementAreaNo > unlockedAreaNo()) return 1;
    if (info->requiredAreaLevel > currentAreaLevel(info->placementAreaNo)) return 2;
    return 0;
}

int32_t Facilities::nextDecoNo(bool unlockableOnly) const {
    int32_t candidate = -1;
    // The rows are in number order, so this finds the lowest unbuilt landmark.
    for (const auto& row : decorations_) {
        if (row.level == 0) {
            candidate = static_cast<int32_t>(row.no);
            break;
        }
    }
    // With everything built, or only the statue left, the answer falls back to DECO_CHICKEN, so -1
    // can come only from the unlockableOnly step below.
    if (candidate == -1 || candidate == static_cast<int32_t>(Master::DECO_STATUE)) {
        candidate = static_cast<int32_t>(Master::DECO_CHICKEN);
    }
    if (unlockableOnly && decorationUnlockableState(static_cast<uint32_t>(candidate)) != 0) {
        // A landmark that cannot be unlocked yet gives way to the number before it, without a
        // further check of that one; before the first landmark there is none, hence -1.
        candidate = candidate - 1 < static_cast<int32_t>(ProLimits::FIRST_DECORATION) ? -1 : candidate - 1;
    }
    return candidate;
}

bool Facilities::isCompleteGachaDecoration() const {
    for (const auto& row : decorations_) {
        if (row.no >= Master::DECO_STATUE) continue;
        if (row.level == 0) return false;
    }
    return true;
}

// The statue (the last row) does not count.
void Facilities::updateAllDecorationUpgraded() {
    // The size check keeps end() - 1 valid for an empty table and stops a table holding only the
    // statue from counting as fully upgraded.
    allDecorationUpgraded_ =
        decorations_.size() > 1 &&
        std::all_of(decorations_.begin(), decorations_.end() - 1,
                    [](const FacilityLevel& r) { return r.grade >= ProLimits::MAX_DECORATION_GRADE; });
}

// A rate that the master cannot give (a level beyond its table) counts as no rate: 0 for a workshop,
// 1 (no bonus) for a landmark, so that no figure derived from it becomes not-a-number.
double Facilities::facilityRateOf(uint32_t facilityNo, int32_t level, int32_t grade) const {
    const double fallback = facilityNo >= ProLimits::FIRST_DECORATION ? 1 : 0;
    if (!master_ || !master_->facility) return fallback;
    const double rate = master_->facility->rate(facilityNo, level, grade);
    // Only infinities and not-a-number are replaced; a finite rate of 0 passes through and would
    // bring the whole landmark product to 0.
    if (std::isfinite(rate)) return rate;
    log("facilityRateOf: no rate for facility " + std::to_string(facilityNo) + " level " +
        std::to_string(level) + " grade " + std::to_string(grade) + "; " +
        system::SaveValue::numberText(fallback) + " is used");
    return fallback;
}

double Facilities::builtFactoryRateSum() const {
    double rateSum = 0;
    for (const auto& row : factories_) {
        // Workshop rates add up, so a missing rate, read as 0, leaves the sum of the others
        // intact.
        if (row.level >= 1) {
            rateSum +=
                facilityRateOf(row.no, static_cast<int32_t>(row.level), static_cast<int32_t>(row.grade));
        }
    }
    return rateSum;
}

}  // namespace tovinka
