#pragma once

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tovinka::platform {

// One prepared SQLite statement, finalised when destroyed.
class SqliteStatement {
public:
    // Prepares `sql` on the connection; ok() tells whether it worked (the connection keeps the error).
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Resets the statement and clears every bound parameter.
    void reset();
    // Binds by 1-based position; false when the position is out of range.
    bool bindText(int index, std::string_view text);
    bool bindNull(int index);
    // Binds by name (":key"); false when the statement has no such parameter.
    bool bindText(const char* name, std::string_view text);
    // Binds without copying: `text` must stay as it is until the statement is reset.
    bool bindTextInPlace(int index, std::string_view text);
    // The 1-based position of a named parameter (":key"), 0 when the statement has none.
    int parameterIndex(const char* name) const;
    // Runs one step: SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    int columnCount() const;
    std::string columnName(int column) const;
    // The column's value as text; nullopt for SQL NULL.
    std::optional<std::string> columnText(int column) const;
    // The same without a copy, valid until the next step or reset.
    std::optional<std::string_view> columnView(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace tovinka::platform
