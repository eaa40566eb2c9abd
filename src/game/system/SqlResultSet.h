#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "system/SaveValue.h"

namespace tovinka::platform {
class SqliteStatement;
}

namespace tovinka::system {

// One result row: column name to value (texts, or null for SQL NULL).
using SqlRow = std::map<std::string, SaveValue>;

// The rows of the last statement that returned any, handed out one at a time as the store's callers
// fetch them. A statement that returns no rows leaves the previous result in place.
class SqlResultSet {
public:
    // Binds the parameters by position: null and unset as SQL NULL, lists in their stored text form.
    static void bind(platform::SqliteStatement& statement, const std::vector<SaveValue>& params);
    // Steps the statement to its end, appending every row; returns the last step's code (SQLITE_DONE
    // when every row was read).
    static int readRows(platform::SqliteStatement& statement, std::vector<SqlRow>& rows);

    // Keeps the rows as the new result, unless there are none.
    void replace(std::vector<SqlRow> rows);
    // A result of `count` rows that were handed to a reader as they were read: none is left to fetch.
    void countFetched(size_t count);
    // The next row; nullopt when none is left.
    std::optional<SqlRow> next();
    size_t length() const { return length_; }

private:
    std::vector<SqlRow> rows_;
    size_t length_ = 0;
    size_t fetched_ = 0;
};

}  // namespace tovinka::system
