#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tovinka::data::Master {

// The 131 sheep kinds: looks and names ("SheepInfo.csv"), sales and experience ("SheepSalesExp.csv").
class SheepMaster {
public:
    using Row = std::vector<std::string>;

    static constexpr uint32_t MAX_SHEEP_NO = 130;
    static constexpr uint32_t MAX_SHEEP_NO_DEFAULT = 100;
    static constexpr uint32_t MAX_SHEEP_NO_EXPANSION1 = 130;
    static const std::array<std::string, 12> baseColors;

    SheepMaster(std::string_view sheepInfoText, std::string_view sheepSalesExpText);

    // "SheepInfo.csv" cells of the kind; the empty text or 0 (and a log line) for a kind without a record.
    const std::string& rank(uint32_t no) const;
    uint32_t level(uint32_t no) const;
    uint32_t imageNo(uint32_t no) const;
    const std::string& name(uint32_t no) const;
    const std::string& variety(uint32_t no) const;
    const std::string& description(uint32_t no) const;
    const std::string& baseColor(uint32_t no) const;

    // "SheepSalesExp.csv" cells of the kind; NaN (and a log line) for a kind without a record.
    double sales(uint32_t no) const;
    double captureExp(uint32_t no) const;
    double mixExp(uint32_t no) const;
    double mixNeedExp(uint32_t no) const;

    // The first unbroken run of kinds, from 0 upwards, whose level equals `level`; none when no kind has it.
    std::optional<std::vector<uint32_t>> sheepNoListFromLevel(uint32_t level) const;
    // The highest kind of the leading run from 1 whose mix threshold currentExp reaches (a threshold that
    // is no number counts as reached); 1 when kind 1's is above it.
    uint32_t sheepNoFromExp(double currentExp) const;
    // The variety of the lowest kind with that picture number; none when no kind has it.
    std::optional<std::string> imgNoToVariety(uint32_t imgNo) const;

private:
    const Row* infoRow(uint32_t no, const char* what) const;
    const Row* dataRow(uint32_t no, const char* what) const;
    const std::string& infoText(uint32_t no, size_t column, const char* what) const;
    double dataValue(uint32_t no, size_t column, const char* what) const;

    std::unordered_map<std::string, Row> info_;
    std::unordered_map<std::string, Row> data_;
};

}  // namespace tovinka::data::Master
