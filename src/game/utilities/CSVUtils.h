#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovinka::utilities {

// Reader of the master files' CSV dialect. Every cell stays text; a fresh reader serves each read.
class CSVUtils {
public:
    using Row = std::vector<std::string>;

    static constexpr char CSV_DELIMITER = ',';
    static constexpr char TSV_DELIMITER = '\t';
    static constexpr char LINE_BREAKS = '\n';

    // Comma-separated rows after dropping the first headerLines records.
    static std::vector<Row> CsvToArray(std::string_view text, int headerLines);
    // Tab-separated rows after dropping the first headerLines records.
    static std::vector<Row> TsvToArray(std::string_view text, int headerLines);
    // Rows with any one-character delimiter.
    static std::vector<Row> CsvToArray_spl(std::string_view text, int headerLines, char delimiter);
    // The text with every occurrence of search replaced.
    static std::string replaceStr(std::string_view text, std::string_view search,
                                  std::string_view replacement);

    // Reads the whole text; header records are counted in records, not physical lines.
    std::vector<Row> split(std::string_view text, int headerLines, char delimiter);
    // The index (from 0, header records included) of the record whose quoted cell was never closed.
    std::optional<size_t> unclosedQuoteRecord() const { return unclosedQuoteRecord_; }
    // The index (from 0) of that cell within its record.
    size_t unclosedQuoteColumn() const { return unclosedQuoteColumn_; }

private:
    void readRecord(Row& row);
    std::string readPlainCell();
    std::string readQuotedCell(size_t column);
    bool atEnd() const { return pos_ >= text_.size(); }

    std::string text_;
    size_t pos_ = 0;
    char delimiter_ = CSV_DELIMITER;
    size_t recordIndex_ = 0;
    std::optional<size_t> unclosedQuoteRecord_;
    size_t unclosedQuoteColumn_ = 0;
};

}  // namespace tovinka::utilities
