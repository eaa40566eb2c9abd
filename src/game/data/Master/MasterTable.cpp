/*
 * Splits the text of one master file into rows and gives the lookups shared checks that log
 * problems with file, row and column. The checks change nothing and never stop a load; the caller
 * decides whether to skip a row or keep it.
 */
#include "data/Master/MasterTable.h"

#include "data/Master/MasterCell.h"
#include "platform/core/Log.h"
#include "utilities/CSVUtils.h"

namespace tovinka::data::Master {

// A negative headerLines is stored as 0, since a direct cast to size_t would make it huge.
MasterTable::MasterTable(std::string fileName, std::string_view text, int headerLines)
    : fileName_(std::move(fileName)), headerLines_(headerLines > 0 ? static_cast<size_t>(headerLines) : 0) {
    utilities::CSVUtils reader;
    rows_ = reader.split(text, headerLines, utilities::CSVUtils::CSV_DELIMITER);
    if (const auto record = reader.unclosedQuoteRecord()) {
        platform::Log::write("Master: " + fileName_ + " row " + std::to_string(*record + 1) + " column " +
                             std::to_string(reader.unclosedQuoteColumn()) +
                             ": a quoted cell is never closed; it runs to the end of the file");
    }
}

// rowIndex must be below the row count. The logged column is the index of the first missing cell,
// counted from 0.
bool MasterTable::checkCellCount(size_t rowIndex, size_t count) const {
    const Row& row = rows_[rowIndex];
    if (row.size() >= count) return true;
    warn(rowIndex, row.size(),
         "the row ends after " + std::to_string(row.size()) + " cells, " + std::to_string(count) +
             " expected");
    return false;
}

bool MasterTable::checkNumber(size_t rowIndex, size_t column) const {
    const Row& row = rows_[rowIndex];
    // A missing cell passes, so a true result doesn't prove that the cell exists; call
    // checkCellCount before indexing.
    if (column >= row.size() || MasterCell::isNumber(row[column])) return true;
    warn(rowIndex, column, "\"" + row[column] + "\" is not a number");
    return false;
}

void MasterTable::warn(size_t rowIndex, size_t column, std::string_view what) const {
    platform::Log::write("Master: " + fileName_ + " row " + std::to_string(rowNumber(rowIndex)) + " column " +
                         std::to_string(column) + ": " + std::string(what));
}

}  // namespace tovinka::data::Master
