/*
 * Moves parameters into a prepared SQLite statement and holds its rows for fetching. bind() and
 * readRows() are static and work on the caller's statement and vector; replace() or countFetched()
 * then sets what next() walks through. Given nothing, both leave the earlier result and its fetch
 * position untouched.
 */
#include "system/SqlResultSet.h"

#include <sqlite3.h>

#include "platform/sqlite/SqliteStatement.h"
#include "system/SaveFormat.h"

namespace tovinka::system {

void SqlResultSet::bind(platform::SqliteStatement& statement, const std::vector<SaveValue>& params) {
    for (size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        if (params[i].isNullOrUnset()) {
            statement.bindNull(index);
            continue;
        }
        SaveValue copy = params[i];
        statement.bindText(index, SaveFormat::encode(copy).csv);
    }
}

int SqlResultSet::readRows(platform::SqliteStatement& statement, std::vector<SqlRow>& rows) {
    for (;;) {
        const int rc = statement.step();
        // Rows read before a failing step stay in the vector, so the caller must check the
        // returned code.
        if (rc != SQLITE_ROW) return rc;
        SqlRow row;
        for (int column = 0; column < statement.columnCount(); ++column) {
            const auto text = statement.columnText(column);
            row[statement.columnName(column)] = text ? SaveValue(*text) : SaveValue::null();
        }
        rows.push_back(std::move(row));
    }
}

void SqlResultSet::replace(std::vector<SqlRow> rows) {
    if (rows.empty()) return;
    length_ = rows.size();
    rows_ = std::move(rows);
    fetched_ = 0;
}

void SqlResultSet::countFetched(size_t count) {
    if (count == 0) return;
    // After countFetched(500), length() gives 500 while next() gives nullopt at once.
    rows_.clear();
    length_ = count;
    fetched_ = 0;
}

std::optional<SqlRow> SqlResultSet::next() {
    if (fetched_ >= rows_.size()) return std::nullopt;
    return rows_[fetched_++];
}

}  // namespace tovinka::system
