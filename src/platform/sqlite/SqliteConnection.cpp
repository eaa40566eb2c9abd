/*
 * Wraps one SQLite handle with its cache of prepared statements. A successful open sets db_, and
 * without it the other methods answer false, null or zero, except that the error getters then
 * report the last failed open. Opening again first closes the current connection, even if the new
 * open then fails.
 */
#include "platform/sqlite/SqliteConnection.h"

#include <sqlite3.h>

namespace tovinka::platform {

namespace {

// Only this process uses the files; a short wait covers a statement of another connection of ours.
constexpr int kBusyTimeoutMs = 250;

}  // namespace

SqliteConnection::~SqliteConnection() {
    close();
}

bool SqliteConnection::open(const std::string& path, Mode mode) {
    close();
    int flags = SQLITE_OPEN_READONLY;
    if (mode == Mode::ReadWrite) flags = SQLITE_OPEN_READWRITE;
    if (mode == Mode::ReadWriteCreate) flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // A connection is used only by the thread that runs frames and events, so SQLite's lock around
    // every call on it guards nothing.
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the error details and must be
        // closed. Code and message are read first because closing destroys them; without a handle
        // only rc is left.
        openErrorCode_ = db ? sqlite3_extended_errcode(db) : rc;
        openErrorMessage_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    db_ = db;
    openErrorCode_ = 0;
    openErrorMessage_.clear();
    return true;
}

bool SqliteConnection::isReadOnly() const {
    return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

void SqliteConnection::close() {
    if (!db_) return;
    // SQLite refuses to close a connection that still has prepared statements, so the cached ones
    // go first. Pointers handed out by cached are invalid from here on.
    cache_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteConnection::exec(std::string_view sql) {
    if (!db_) return false;
    return sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteConnection::probe() {
    if (!db_) return false;
    SqliteStatement check(db_, "PRAGMA quick_check");
    if (!check.ok() || check.step() != SQLITE_ROW) return false;
    // A sound database gives a single row "ok"; otherwise the first row describes a problem.
    const auto verdict = check.columnText(0);
    return verdict && *verdict == "ok";
}

bool SqliteConnection::readsSchema() const {
    return hasTable("sqlite_master");
}

bool SqliteConnection::hasTable(const std::string& name) const {
    // With a null column name SQLite only checks that the table exists, which makes it read the
    // schema; readsSchema relies on that.
    return db_ && sqlite3_table_column_metadata(db_, "main", name.c_str(), nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr) == SQLITE_OK;
}

SqliteStatement* SqliteConnection::cached(const std::string& sql) {
    if (!db_) return nullptr;
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        auto statement = std::make_unique<SqliteStatement>(db_, sql);
        // A statement that fails to prepare is not cached, so the same text is tried afresh next
        // time, for example after its table was created.
        if (!statement->ok()) return nullptr;
        it = cache_.emplace(sql, std::move(statement)).first;
    }
    return it->second.get();
}

bool SqliteConnection::copyTo(SqliteConnection& destination) {
    if (!db_ || !destination.db_) return false;
    sqlite3_backup* backup = sqlite3_backup_init(destination.db_, "main", db_, "main");
    if (!backup) return false;
    // The -1 copies all pages in one step. Finish must run even after a failed step, because it
    // releases the backup.
    const int stepRc = sqlite3_backup_step(backup, -1);
    const int finishRc = sqlite3_backup_finish(backup);
    return stepRc == SQLITE_DONE && finishRc == SQLITE_OK;
}

int SqliteConnection::changes() const {
    return db_ ? sqlite3_changes(db_) : 0;
}

int SqliteConnection::errorCode() const {
    return db_ ? sqlite3_extended_errcode(db_) : openErrorCode_;
}

std::string SqliteConnection::errorMessage() const {
    return db_ ? sqlite3_errmsg(db_) : openErrorMessage_;
}

}  // namespace tovinka::platform
