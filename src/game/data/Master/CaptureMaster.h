#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tovinka::data::Master {

// The 21 capture areas (in code) and the experience of each capture level ("CaptureExp.csv").
class CaptureMaster {
public:
    static constexpr uint32_t MAX_CAPTURE_LEVEL = 100;

    struct CaptureAreaRow {
        uint32_t areaNo;
        uint32_t baseType;  // 1 meadow, 2 mountain, 3 woods, 4 seaside, 5 sky island
        std::string name;
        uint32_t recommendCaptureLevel;
        uint32_t iconSheepNo1;
        uint32_t iconSheepNo2;
        std::vector<uint32_t> popSheepNoList;  // an unbroken ascending run of kinds
    };

    static const std::vector<CaptureAreaRow> table;

    explicit CaptureMaster(std::string_view captureExpText);

    // The area's row; null (and a log line) outside 1 to 21.
    const CaptureAreaRow* dataFromNo(uint32_t areaNo) const;
    // Cells of the row; 0, the empty text or an empty list (and a log line) outside 1 to 21.
    uint32_t baseType(uint32_t areaNo) const;
    const std::string& name(uint32_t areaNo) const;
    uint32_t recommendCaptureLevel(uint32_t areaNo) const;
    const std::vector<uint32_t>& popSheepNoList(uint32_t areaNo) const;
    // The experience from that level to the next; NaN for a level without a record.
    double nextLevelExp(uint32_t level) const;

private:
    std::unordered_map<std::string, std::string> levelExp_;
};

}  // namespace tovinka::data::Master
