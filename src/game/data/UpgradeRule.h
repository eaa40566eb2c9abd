#pragma once

#include <cstdint>

namespace tovinka::data {

// Whether a workshop or a landmark may rise one rank (paid in money) or one grade (paid in rainbow
// stones), and to what. It only decides: paying and raising belong to the player state.
class UpgradeRule {
public:
    static constexpr uint32_t FACTORY_MAX_RANK = 100;
    static constexpr uint32_t FACTORY_MAX_GRADE = 5;
    static constexpr uint32_t DECORATION_MAX_RANK = 50;
    static constexpr uint32_t DECORATION_MAX_GRADE = 2;

    enum class Facility { Factory, Decoration };
    enum class Verdict {
        Allowed,
        // The master data holds no usable price: nothing may be paid.
        NoPrice,
        // Not built yet (rank 0) or already at the top.
        OutOfRange,
    };
    struct Step {
        Verdict verdict;
        // The rank or grade it rises to when allowed, else the one it keeps.
        uint32_t to;
        bool allowed() const { return verdict == Verdict::Allowed; }
    };

    static uint32_t maxRank(Facility facility);
    static uint32_t maxGrade(Facility facility);
    // A grade of 0 in the save is read as the first grade, as the list shows it.
    static uint32_t effectiveGrade(uint32_t savedGrade);
    static Step rankUp(Facility facility, uint32_t rank, double cost);
    static Step gradeUp(Facility facility, uint32_t rank, uint32_t savedGrade, double cost);
};

}  // namespace tovinka::data
