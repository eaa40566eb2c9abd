/*
 * Turns delimited text into rows of string cells and offers a plain substring replacement. split()
 * first reduces all line breaks to LF, then reads record after record through one shared position,
 * pos_, which each cell reader leaves just past what it consumed. The static forms use a temporary
 * reader, so a caller who needs the unclosed-quote position must call split() on its own object.
 */
#include "utilities/CSVUtils.h"

namespace tovinka::utilities {

std::vector<CSVUtils::Row> CSVUtils::CsvToArray(std::string_view text, int headerLines) {
    return CsvToArray_spl(text, headerLines, CSV_DELIMITER);
}

std::vector<CSVUtils::Row> CSVUtils::TsvToArray(std::string_view text, int headerLines) {
    return CsvToArray_spl(text, headerLines, TSV_DELIMITER);
}

std::vector<CSVUtils::Row> CSVUtils::CsvToArray_spl(std::string_view text, int headerLines, char delimiter) {
    CSVUtils reader;
    return reader.split(text, headerLines, delimiter);
}

std::string CSVUtils::replaceStr(std::string_view text, std::string_view search,
                                 std::string_view replacement) {
    // An empty search would match at the same position forever, since from would not advance.
    if (search.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(search); at != std::string_view::npos; at = text.find(search, from)) {
        result.append(text.substr(from, at - from));
        result.append(replacement);
        // The search resumes after the match, so replacements are not rescanned: "aaa" with "aa"
        // replaced by "x" gives "xa".
        from = at + search.size();
    }
    result.append(text.substr(from));
    return result;
}

std::vector<CSVUtils::Row> CSVUtils::split(std::string_view text, int headerLines, char delimiter) {
    // CR LF first, so that a pair becomes one LF and not two.
    text_.clear();
    text_.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // A lone CR also becomes LF, inside quoted cells too.
            text_.push_back(LINE_BREAKS);
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            text_.push_back(text[i]);
        }
    }
    pos_ = 0;
    delimiter_ = delimiter;
    recordIndex_ = 0;
    unclosedQuoteRecord_.reset();
    unclosedQuoteColumn_ = 0;

    std::vector<Row> rows;
    int headersLeft = headerLines;
    while (!atEnd()) {
        Row row;
        readRecord(row);
        ++recordIndex_;
        // Header records are parsed in full before being dropped, so a quoted header cell with
        // line breaks still counts as one record.
        if (headersLeft > 0) {
            --headersLeft;
            continue;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void CSVUtils::readRecord(Row& row) {
    while (!atEnd()) {
        const char c = text_[pos_];
        // A blank line gives an empty row. A delimiter just before the break adds no cell: "a,"
        // gives one cell, "a,," gives "a" and an empty one.
        if (c == LINE_BREAKS) {
            ++pos_;
            return;
        }
        std::string cell = c == '"' ? readQuotedCell(row.size()) : readPlainCell();
        // One space after the delimiter is dropped, so a quote following ", " still opens a quoted
        // cell.
        if (!atEnd() && text_[pos_] == ' ') ++pos_;
        row.push_back(std::move(cell));
    }
}

std::string CSVUtils::readPlainCell() {
    std::string cell;
    while (!atEnd()) {
        const char c = text_[pos_];
        if (c == delimiter_) {
            ++pos_;
            break;
        }
        // The break is left unread for readRecord(), which ends the record on it.
        if (c == LINE_BREAKS) break;
        // A doubled quote yields one quote, and a single quote is kept as it is.
        if (c == '"' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') ++pos_;
        cell.push_back(c);
        ++pos_;
    }
    return cell;
}

std::string CSVUtils::readQuotedCell(size_t column) {
    std::string cell;
    ++pos_;
    while (!atEnd()) {
        const char c = text_[pos_];
        if (c == '"') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                cell.push_back('"');
                pos_ += 2;
                continue;
            }
            ++pos_;
            if (!atEnd() && text_[pos_] == ' ') ++pos_;
            if (!atEnd() && text_[pos_] == delimiter_) ++pos_;
            return cell;
        }
        cell.push_back(c);
        ++pos_;
    }
    // Reached when the text ends inside the quotes. recordIndex_ still names the current record,
    // as split() advances it after readRecord() returns.
    unclosedQuoteRecord_ = recordIndex_;
    unclosedQuoteColumn_ = column;
    return cell;
}

}  // namespace tovinka::utilities
