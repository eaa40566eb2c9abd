/*
 * Judges a received save database and names the first problem found as text, the empty string
 * meaning none. One entry looks at the raw bytes, their size and header fields; the other opens
 * the file read-only and examines integrity, schema, columns and rows in that order, so the rows
 * are read only once the table is known to have the expected shape. Stored texts are held against
 * the list layout that SaveFormat writes. No state is kept between calls.
 */
#include "system/SaveFileCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "data/FieldSaveLimits.h"

#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"
#include "system/SaveFormat.h"
#include "system/SaveValue.h"

namespace tovinka::system {

namespace {

// The array counts its own NUL, so comparing sizeof kHeader bytes covers 16 bytes: the 15
// characters and the NUL behind them.
constexpr char kHeader[] = "SQLite format 3";  // followed by a NUL in the file
constexpr size_t kHeaderBytes = 100;
// The column list of the save table, exactly as the store creates it.
constexpr const char* kColumns = "(key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))";

// The pieces of a list text: split at every line feed, the part after the last one dropped.
std::vector<std::string_view> linesOf(std::string_view text) {
    // The pieces are views into the caller's text, which must outlive them. An empty line stays a
    // piece: 1, LF, LF gives "1" and an empty view.
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return lines;
}

bool isInteger(std::string_view text, bool allowSign) {
    // One leading minus may go, but a digit must be left: "-5" passes where a sign is allowed, "-"
    // and "+5" do not.
    if (allowSign && !text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool cellFits(std::string_view kind, std::string_view cell) {
    if (kind == "I") return isInteger(cell, true);
    if (kind == "UI") return isInteger(cell, false);
    // parseNumber answers NaN for a text that is no number, so the written word NaN has to be let
    // through before that answer can mean a failure.
    if (kind == "N") return cell == "NaN" || !std::isnan(SaveValue::parseNumber(cell));
    if (kind == "B") return cell == "true" || cell == "false";
    return true;  // texts
}

// The most records (rows, one a line) a key may hold: the field's lists are bounded, the rest are not.
size_t recordLimitOf(std::string_view key) {
    if (key == "fieldSheepDataList") return data::FieldSaveLimits::MAX_SHEEP_RECORDS;
    if (key == "fieldWoolDataList") return data::FieldSaveLimits::MAX_WOOL_RECORDS;
    return std::numeric_limits<size_t>::max();
}

std::optional<std::string> firstText(platform::SqliteConnection& connection, const char* sql) {
    platform::SqliteStatement statement(connection.handle(), sql);
    if (!statement.ok() || statement.step() != SQLITE_ROW) return std::nullopt;
    return statement.columnText(0);
}

}  // namespace

std::string SaveFileCheck::problemOfBytes(const std::vector<uint8_t>& bytes) {
    if (bytes.size() > MAX_BYTES) return "too large (" + std::to_string(bytes.size()) + " bytes)";
    // The length is tested first, so that the comparison and the reads of bytes 18 and 19 below
    // stay inside the vector.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kHeader, sizeof kHeader) != 0)
        return "not an SQLite database";
    // Bytes 18 and 19 are the write and read versions: 1 for a rollback journal, 2 for WAL. A WAL file
    // would bring a journal mode the save never uses.
    if (bytes[18] != 1 || bytes[19] != 1) return "not in rollback-journal mode";
    return "";
}

bool SaveFileCheck::isWellFormed(const std::string& code, const std::string& text) {
    if (!SaveFormat::isKnownCode(code)) return false;
    // An empty list is written as no text at all, so the empty text fits every known code; it must
    // also leave before back() is called on it.
    if (code == SaveFormat::kScalarCode || text.empty()) return true;
    // Readers drop whatever follows the last line feed, so a list of 1, LF, 2 would lose its 2.
    if (text.back() != '\n') return false;
    if (code == "A" || code == "VS") return true;
    const bool rows = code == "AA" || code.rfind("VV", 0) == 0;
    // What is left of the code names the element kind: VVUI gives UI, VB gives B. AA has no such
    // suffix and takes S, for which cellFits accepts any content.
    const std::string_view kind = code == "AA" ? std::string_view("S")
                                  : rows       ? std::string_view(code).substr(2)
                                               : std::string_view(code).substr(1);
    for (std::string_view line : linesOf(text)) {
        if (!rows) {
            if (!cellFits(kind, line)) return false;
            continue;
        }
        // A general list's element that is no row is written as its text alone; it reads back as an
        // empty row.
        const bool scalarInRows = code == "AA" && line.find('\t') == std::string_view::npos;
        if (scalarInRows) continue;
        // Cells end in a tab as lines end in a line feed, so 1, tab, 2 is refused. An empty line
        // is a row without cells.
        if (!line.empty() && line.back() != '\t') return false;
        for (std::string_view cell : SaveFormat::splitCells(line)) {
            if (!cellFits(kind, cell)) return false;
        }
    }
    return true;
}

std::string SaveFileCheck::problemOfFile(const std::string& path, const std::string& table,
                                         const std::string& savekey) {
    platform::SqliteConnection connection;
    if (!connection.open(path, platform::SqliteConnection::Mode::ReadOnly))
        return "cannot open: " + connection.errorMessage();
    // The file is foreign: nothing in its schema may run as code.
    connection.exec("PRAGMA trusted_schema = OFF");
    const auto integrity = firstText(connection, "PRAGMA integrity_check");
    if (!integrity || *integrity != "ok")
        return "integrity check failed: " + integrity.value_or(connection.errorMessage());

    // SQLite gives this name to the index it makes for the primary key, so the store's own CREATE
    // TABLE brings exactly this one index along.
    const std::string index = "sqlite_autoindex_" + table + "_1";
    platform::SqliteStatement objects(connection.handle(),
                                      "SELECT type, name, tbl_name FROM sqlite_master ORDER BY name");
    if (!objects.ok()) return "cannot read the schema: " + connection.errorMessage();
    std::vector<std::string> found;
    int rc;
    while ((rc = objects.step()) == SQLITE_ROW) {
        found.push_back(objects.columnText(0).value_or("") + " " + objects.columnText(1).value_or("") + " " +
                        objects.columnText(2).value_or(""));
    }
    if (rc != SQLITE_DONE) return "cannot read the schema: " + connection.errorMessage();
    // The objects come sorted by name, so this order relies on a table name that sorts before
    // "sqlite_".
    const std::vector<std::string> expected = {"table " + table + " " + table,
                                               "index " + index + " " + table};
    if (found != expected) return "unexpected schema objects";

    // The table's own text, as the store creates it: a CHECK, a collation or a generated column that
    // the column list does not show would make later saves fail on this device.
    platform::SqliteStatement definition(connection.handle(),
                                         "SELECT sql FROM sqlite_master WHERE type = 'table'");
    if (!definition.ok() || definition.step() != SQLITE_ROW)
        return "cannot read the schema: " + connection.errorMessage();
    if (definition.columnText(0) != "CREATE TABLE " + table + " " + kColumns)
        return "unexpected table definition";

    platform::SqliteStatement columns(
        connection.handle(), "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)");
    if (!columns.ok() || !columns.bindText(1, table))
        return "cannot read the columns: " + connection.errorMessage();
    std::vector<std::string> columnList;
    while ((rc = columns.step()) == SQLITE_ROW) {
        std::string line;
        // Each column becomes one line to compare, with an absent default spelled NULL and the
        // place in the primary key last.
        for (int c = 0; c < 5; ++c) line += columns.columnText(c).value_or("NULL") + ",";
        columnList.push_back(line);
    }
    const std::vector<std::string> expectedColumns = {"key,TEXT,1,NULL,1,", "value,TEXT,0,NULL,0,",
                                                      "type,TEXT,0,NULL,0,"};
    if (rc != SQLITE_DONE || columnList != expectedColumns) return "unexpected columns";

    // The typeof fields show how each value is really stored: a TEXT column can still hold a blob
    // or NULL, which the text alone would not tell.
    platform::SqliteStatement rows(
        connection.handle(),
        "SELECT key, value, type, typeof(key), typeof(value), typeof(type) FROM \"" + table + "\"");
    if (!rows.ok()) return "cannot read the rows: " + connection.errorMessage();
    bool keyRowFound = false;
    while ((rc = rows.step()) == SQLITE_ROW) {
        const std::string key = rows.columnText(0).value_or("");
        const auto value = rows.columnText(1);
        const std::string code = rows.columnText(2).value_or("");
        if (rows.columnText(3) != "text" || key.empty()) return "a row without a text key";
        if (rows.columnText(5) != "text" || !SaveFormat::isKnownCode(code))
            return "unknown type code at " + key;
        const std::string valueType = rows.columnText(4).value_or("");
        const bool nullAllowed = code == SaveFormat::kScalarCode;
        // SQL NULL passes for a scalar only, where it decodes to null; a list without elements has
        // the empty text instead.
        if (!(valueType == "text" || (valueType == "null" && nullAllowed)))
            return "a value that is no text at " + key;
        if (value && !isWellFormed(code, *value)) return "a malformed value at " + key;
        if (value) {
            const auto records = static_cast<size_t>(std::count(value->begin(), value->end(), '\n'));
            if (records > recordLimitOf(key)) {
                return key + " holds " + std::to_string(records) + " records, more than any farm (" +
                       std::to_string(recordLimitOf(key)) + ")";
            }
        }
        if (key == "savekey") {
            // A NULL value differs too, since an empty optional never equals a string.
            if (code != SaveFormat::kScalarCode || value != savekey) return "the savekey row differs";
            keyRowFound = true;
        }
    }
    // An error ends the loop just as the last row does, so rc is looked at before a missing
    // savekey is reported.
    if (rc != SQLITE_DONE) return "cannot read the rows: " + connection.errorMessage();
    if (!keyRowFound) return "no savekey row";
    return "";
}

}  // namespace tovinka::system
