#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tovinka::data::Master {

// The rows of one master file, read by the CSV reader, with the checks that name the file, row and
// column of a fault in the developer log. Rows are numbered as records of the file from 1, header
// records included; columns from 0, as the files' own first header line numbers them.
class MasterTable {
public:
    using Row = std::vector<std::string>;

    // Reads the text, dropping headerLines records; logs a quoted cell that is never closed.
    MasterTable(std::string fileName, std::string_view text, int headerLines);

    const std::string& fileName() const { return fileName_; }
    const std::vector<Row>& rows() const { return rows_; }
    // Hands the rows over (the table is empty afterwards).
    std::vector<Row> takeRows() { return std::move(rows_); }

    // Logs when row rowIndex holds fewer than `count` cells; true when it holds enough.
    bool checkCellCount(size_t rowIndex, size_t count) const;
    // Logs when cell `column` of row rowIndex is present but is no number; true when it is one.
    bool checkNumber(size_t rowIndex, size_t column) const;
    // Writes "Master: <file> row <n> column <c>: <what>".
    void warn(size_t rowIndex, size_t column, std::string_view what) const;
    // The row's number in the file, from 1, header records included.
    size_t rowNumber(size_t rowIndex) const { return headerLines_ + rowIndex + 1; }

private:
    std::string fileName_;
    size_t headerLines_;
    std::vector<Row> rows_;
};

}  // namespace tovinka::data::Master
