#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovinka::data::Master {

// The twenty landmarks: names, picture codes, placement pasture and the pasture level they need.
class DecorationMaster {
public:
    struct DecorationRow {
        uint32_t no;
        std::string name;
        std::string code;
        double bonusRate;
        uint32_t placementAreaNo;
        int32_t requiredAreaLevel;
    };

    static const std::vector<DecorationRow> table;

    DecorationMaster() = default;

    // Cells of `table`; the empty text or 0 (and a log line) for a number it does not hold.
    const std::string& name(uint32_t no) const;
    const std::string& code(uint32_t no) const;
    double bonusRate(uint32_t no) const;
    uint32_t placementAreaNo(uint32_t no) const;
    // The whole row; null (and a log line) for a number the table does not hold.
    const DecorationRow* info(uint32_t no) const;

private:
    const DecorationRow* find(uint32_t no, const char* what) const;
};

}  // namespace tovinka::data::Master
