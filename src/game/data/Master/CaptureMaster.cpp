/*
 * Answers questions about capture areas by number and about the experience that a capture level
 * needs. The area data is a static table built into the program, while the level data is copied
 * from the CSV text by the constructor and kept as text. The area getters all go through
 * dataFromNo, so the range check and its log line live in one place. nextLevelExp converts its
 * cell to a number on each call.
 */
#include "data/Master/CaptureMaster.h"

#include <limits>

#include "data/Master/MasterCell.h"
#include "data/Master/MasterTable.h"
#include "platform/core/Log.h"

namespace tovinka::data::Master {

namespace {

// The getters return references, so the fallback values need static lifetime; a local object would
// leave the caller with a dangling reference.
const std::string kNoText;
const std::vector<uint32_t> kNoKinds;

// Both ends are included: kinds(1, 6) gives 1, 2, 3, 4, 5, 6. A first above last gives an empty
// list.
std::vector<uint32_t> kinds(uint32_t first, uint32_t last) {
    std::vector<uint32_t> list;
    for (uint32_t no = first; no <= last; ++no) list.push_back(no);
    return list;
}

}  // namespace

// Rows must run from area 1 upwards without gaps, because dataFromNo finds a row by its position:
// area 5 is table[4].
const std::vector<CaptureMaster::CaptureAreaRow> CaptureMaster::table = {
    {1, 1, "Tranquil Meadow", 1, 1, 2, kinds(1, 6)},
    {2, 2, "Rugged Mountain", 4, 7, 8, kinds(7, 13)},
    {3, 3, "Peaceful Woods", 8, 14, 15, kinds(14, 19)},
    {4, 4, "Sunny Seaside", 11, 20, 21, kinds(20, 25)},
    {5, 1, "Tranquil Meadow: Dusk", 14, 26, 27, kinds(26, 32)},
    {6, 2, "Rugged Mountain: Dusk", 17, 33, 34, kinds(33, 38)},
    {7, 3, "Peaceful Woods: Dusk", 20, 39, 40, kinds(39, 44)},
    {8, 4, "Sunny Seaside: Dusk", 23, 45, 46, kinds(45, 50)},
    {9, 1, "Tranquil Meadow: Night", 26, 51, 52, kinds(51, 56)},
    {10, 2, "Rugged Mountain: Night", 29, 57, 58, kinds(57, 62)},
    {11, 3, "Peaceful Woods: Night", 32, 63, 64, kinds(63, 69)},
    {12, 4, "Sunny Seaside: Night", 36, 70, 71, kinds(70, 75)},
    {13, 1, "Tranquil Meadow: Spring", 39, 76, 77, kinds(76, 81)},
    {14, 2, "Rugged Mountain: Winter", 42, 82, 83, kinds(82, 87)},
    {15, 3, "Peaceful Woods: Autumn", 45, 88, 89, kinds(88, 93)},
    {16, 4, "Sunny Seaside: Summer", 48, 94, 95, kinds(94, 100)},
    {17, 1, "Chipper Forest", 52, 101, 102, kinds(101, 106)},
    {18, 2, "Orchard Mountain", 58, 107, 108, kinds(107, 112)},
    {19, 3, "Peckish Autumn", 64, 113, 114, kinds(113, 118)},
    {20, 4, "Eternal Blue", 70, 119, 120, kinds(119, 124)},
    {21, 5, "Sky Island", 76, 125, 126, kinds(125, 130)},
};

CaptureMaster::CaptureMaster(std::string_view captureExpText) {
    MasterTable file("CaptureExp.csv", captureExpText, 2);
    const auto& rows = file.rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].empty()) continue;
        // The cell count is checked first because rows[r][1] is read below. A row that fails
        // either check is skipped whole.
        if (!file.checkCellCount(r, 2) || !file.checkNumber(r, 0)) continue;
        // A bad experience cell is only logged; the row is kept and nextLevelExp returns NaN for
        // it.
        file.checkNumber(r, 1);
        // The key is the cell's raw text, so a level has to be written as std::to_string writes
        // it, "5" and not "05". A repeated level overwrites the earlier row.
        levelExp_[rows[r][0]] = rows[r][1];
    }
}

const CaptureMaster::CaptureAreaRow* CaptureMaster::dataFromNo(uint32_t areaNo) const {
    // Testing for 0 first matters because areaNo - 1 is unsigned and would wrap to a huge index.
    if (areaNo >= 1 && areaNo <= table.size()) return &table[areaNo - 1];
    platform::Log::write("CaptureMaster: no capture area " + std::to_string(areaNo));
    return nullptr;
}

uint32_t CaptureMaster::baseType(uint32_t areaNo) const {
    const CaptureAreaRow* row = dataFromNo(areaNo);
    return row ? row->baseType : 0;
}

const std::string& CaptureMaster::name(uint32_t areaNo) const {
    const CaptureAreaRow* row = dataFromNo(areaNo);
    return row ? row->name : kNoText;
}

uint32_t CaptureMaster::recommendCaptureLevel(uint32_t areaNo) const {
    const CaptureAreaRow* row = dataFromNo(areaNo);
    return row ? row->recommendCaptureLevel : 0;
}

const std::vector<uint32_t>& CaptureMaster::popSheepNoList(uint32_t areaNo) const {
    const CaptureAreaRow* row = dataFromNo(areaNo);
    return row ? row->popSheepNoList : kNoKinds;
}

double CaptureMaster::nextLevelExp(uint32_t level) const {
    const auto cell = levelExp_.find(std::to_string(level));
    if (cell == levelExp_.end()) return std::numeric_limits<double>::quiet_NaN();
    return MasterCell::toDouble(cell->second);
}

}  // namespace tovinka::data::Master
