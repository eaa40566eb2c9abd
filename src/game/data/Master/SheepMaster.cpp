/*
 * Loads two files into maps keyed by the text of the kind number, and answers questions about a
 * kind by finding its row and reading one cell. The getters go through infoRow or dataRow, which
 * log a missing kind and return null; that null then becomes the empty text, 0 or NaN. The
 * searches at the end walk the kinds upwards through these getters, so they inherit both the
 * fallbacks and the log lines. The maps are filled in the constructor and only read afterwards.
 */
#include "data/Master/SheepMaster.h"

#include <cmath>
#include <limits>

#include "data/Master/MasterCell.h"
#include "data/Master/MasterTable.h"
#include "platform/core/Log.h"

namespace tovinka::data::Master {

namespace {

// The text getters return references, so their fallback must outlive the call.
const std::string kNoText;

// Column 7 has no name, as nothing here reads it. INFO_COLUMNS is the number of cells a full row
// needs, one more than the index BASE_COLOR.
enum InfoColumn : size_t {
    RANK = 0,
    NO = 1,
    LEVEL = 2,
    IMAGE_NO = 3,
    NAME = 4,
    VARIETY = 5,
    DESCRIPTION = 6,
    BASE_COLOR = 8,
    INFO_COLUMNS = 9
};
enum DataColumn : size_t {
    DATA_NO = 0,
    SALES = 1,
    CAPTURE_EXP = 2,
    MIX_EXP = 3,
    MIX_NEED_EXP = 4,
    DATA_COLUMNS = 5
};

// Stores each record under the text of its key cell, logging short rows and cells that should be numbers.
void fill(std::unordered_map<std::string, std::vector<std::string>>& into, MasterTable file, size_t keyColumn,
          size_t columns, std::initializer_list<size_t> numberColumns) {
    // The checks come before takeRows because they need the rows that it moves out. A short row
    // that has its key cell, or a cell that is no number, is logged but still stored.
    const auto& rows = file.rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() <= keyColumn) {
            file.warn(r, rows[r].size(), "the row has no key cell; it is skipped");
            continue;
        }
        file.checkCellCount(r, columns);
        for (size_t column : numberColumns) file.checkNumber(r, column);
    }
    for (auto& row : file.takeRows()) {
        if (row.size() <= keyColumn) continue;
        // Copied rather than moved out of the row, so that the stored row keeps its own key cell.
        // When a number occurs twice, the later record replaces the earlier one.
        std::string key = row[keyColumn];
        into[std::move(key)] = std::move(row);
    }
}

}  // namespace

const std::array<std::string, 12> SheepMaster::baseColors = {"white",  "black",  "brown", "yellow",
                                                             "gray",   "orange", "sky",   "green",
                                                             "purple", "pink",   "red",   "rainbow"};

SheepMaster::SheepMaster(std::string_view sheepInfoText, std::string_view sheepSalesExpText) {
    fill(info_, MasterTable("SheepInfo.csv", sheepInfoText, 2), NO, INFO_COLUMNS, {NO, LEVEL, IMAGE_NO});
    fill(data_, MasterTable("SheepSalesExp.csv", sheepSalesExpText, 2), DATA_NO, DATA_COLUMNS,
         {DATA_NO, SALES, CAPTURE_EXP, MIX_EXP, MIX_NEED_EXP});
}

const SheepMaster::Row* SheepMaster::infoRow(uint32_t no, const char* what) const {
    // Keys are compared as text: kind 7 is found under "7" but not under "07".
    const auto found = info_.find(std::to_string(no));
    if (found != info_.end()) return &found->second;
    platform::Log::write(std::string("SheepMaster.") + what + ": SheepInfo.csv has no kind " +
                         std::to_string(no));
    return nullptr;
}

const SheepMaster::Row* SheepMaster::dataRow(uint32_t no, const char* what) const {
    const auto found = data_.find(std::to_string(no));
    if (found != data_.end()) return &found->second;
    platform::Log::write(std::string("SheepMaster.") + what + ": SheepSalesExp.csv has no kind " +
                         std::to_string(no));
    return nullptr;
}

const std::string& SheepMaster::infoText(uint32_t no, size_t column, const char* what) const {
    const Row* row = infoRow(no, what);
    return row ? MasterCell::textAt(*row, column) : kNoText;
}

double SheepMaster::dataValue(uint32_t no, size_t column, const char* what) const {
    const Row* row = dataRow(no, what);
    return row ? MasterCell::doubleAt(*row, column) : std::numeric_limits<double>::quiet_NaN();
}

const std::string& SheepMaster::rank(uint32_t no) const {
    return infoText(no, RANK, "rank");
}

uint32_t SheepMaster::level(uint32_t no) const {
    const Row* row = infoRow(no, "level");
    // 0 also stands for a missing record, so sheepNoListFromLevel sees such a kind as level 0.
    return row ? MasterCell::uintAt(*row, LEVEL) : 0;
}

uint32_t SheepMaster::imageNo(uint32_t no) const {
    const Row* row = infoRow(no, "imageNo");
    return row ? MasterCell::uintAt(*row, IMAGE_NO) : 0;
}

const std::string& SheepMaster::name(uint32_t no) const {
    return infoText(no, NAME, "name");
}
const std::string& SheepMaster::variety(uint32_t no) const {
    return infoText(no, VARIETY, "variety");
}
const std::string& SheepMaster::description(uint32_t no) const {
    return infoText(no, DESCRIPTION, "description");
}
const std::string& SheepMaster::baseColor(uint32_t no) const {
    return infoText(no, BASE_COLOR, "baseColor");
}

double SheepMaster::sales(uint32_t no) const {
    return dataValue(no, SALES, "sales");
}
double SheepMaster::captureExp(uint32_t no) const {
    return dataValue(no, CAPTURE_EXP, "captureExp");
}
double SheepMaster::mixExp(uint32_t no) const {
    return dataValue(no, MIX_EXP, "mixExp");
}
double SheepMaster::mixNeedExp(uint32_t no) const {
    return dataValue(no, MIX_NEED_EXP, "mixNeedExp");
}

std::optional<std::vector<uint32_t>> SheepMaster::sheepNoListFromLevel(uint32_t level) const {
    std::vector<uint32_t> list;
    for (uint32_t no = 0; no <= MAX_SHEEP_NO; ++no) {
        if (this->level(no) == level) {
            list.push_back(no);
        } else if (!list.empty()) {
            // The run has ended and later kinds are not searched. If kinds 0 to 4 have levels 0,
            // 1, 1, 2 and 1, level 1 gives kinds 1 and 2 but not 4.
            break;
        }
    }
    if (list.empty()) return std::nullopt;
    return list;
}

uint32_t SheepMaster::sheepNoFromExp(double currentExp) const {
    uint32_t result = 1;
    // With thresholds 0, 10 and 30 for kinds 1 to 3 and an experience of 20, kind 2 is reached and
    // kind 3 stops the walk, so the result is 2. Kinds after the first threshold above currentExp
    // are not looked at, even if theirs are lower.
    for (uint32_t no = 1; no <= MAX_SHEEP_NO; ++no) {
        // A NaN threshold is "not above" the experience, so it counts as reached.
        if (currentExp < mixNeedExp(no)) break;
        result = no;
    }
    return result;
}

std::optional<std::string> SheepMaster::imgNoToVariety(uint32_t imgNo) const {
    for (uint32_t no = 0; no <= MAX_SHEEP_NO; ++no) {
        if (imageNo(no) == imgNo) return variety(no);
    }
    return std::nullopt;
}

}  // namespace tovinka::data::Master
