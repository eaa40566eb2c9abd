/*
 * Wraps one SQLite statement through its cycle of prepare, bind, step, read and reset. The
 * constructor compiles the SQL into stmt_, which the methods hand on to SQLite, so ok() must hold
 * before the rest is of use. Columns are read after a step() that gave a row, and reset() comes
 * before new values are bound for another run.
 */
#include "platform/sqlite/SqliteStatement.h"

#include <sqlite3.h>

namespace tovinka::platform {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

void SqliteStatement::reset() {
    // SQLite refuses new bindings on a statement that is still being stepped, and resetting alone
    // keeps the old values, hence both calls.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::bindText(int index, std::string_view text) {
    return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

bool SqliteStatement::bindTextInPlace(int index, std::string_view text) {
    return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) ==
           SQLITE_OK;
}

int SqliteStatement::parameterIndex(const char* name) const {
    return sqlite3_bind_parameter_index(stmt_, name);
}

bool SqliteStatement::bindNull(int index) {
    return sqlite3_bind_null(stmt_, index) == SQLITE_OK;
}

bool SqliteStatement::bindText(const char* name, std::string_view text) {
    const int index = sqlite3_bind_parameter_index(stmt_, name);
    // SQLite gives 0 for an unknown name, and positions start at 1.
    return index > 0 && bindText(index, text);
}

int SqliteStatement::step() {
    return sqlite3_step(stmt_);
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

std::string SqliteStatement::columnName(int column) const {
    const char* name = sqlite3_column_name(stmt_, column);
    return name ? name : "";
}

std::optional<std::string> SqliteStatement::columnText(int column) const {
    const auto view = columnView(column);
    if (!view) return std::nullopt;
    return std::string(*view);
}

std::optional<std::string_view> SqliteStatement::columnView(int column) const {
    // The type is asked only when there is no text: SQL NULL, or an empty blob.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) {
        if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
        return std::string_view();
    }
    // The length is asked after the text, so it counts the bytes of the UTF-8 form: the number 42
    // gives 2.
    return std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

}  // namespace tovinka::platform
