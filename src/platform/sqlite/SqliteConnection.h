#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sqlite/SqliteStatement.h"

struct sqlite3;

namespace tovinka::platform {

// One SQLite connection with a cache of statements prepared once per opening. Closing finalises
// every cached statement first, so the file is really released. A connection belongs to one thread.
class SqliteConnection {
public:
    enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate };

    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens the file (closing any earlier file); false with errorMessage() on failure.
    bool open(const std::string& path, Mode mode);
    // Closes the connection; nothing when it is not open.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // Whether the open database refuses writes (SQLite opens a write-protected file read-only by itself).
    bool isReadOnly() const;
    // Runs statements without results; false on failure.
    bool exec(std::string_view sql);
    // Whether the database reads as sound (PRAGMA quick_check reports "ok"). SQLite reads a file
    // lazily, so a damaged or foreign file shows only here.
    bool probe();
    // Whether the database's schema reads (a file that is no database, or whose schema is damaged, does
    // not), without running a statement.
    bool readsSchema() const;
    // Whether the database holds a table of that name (read from the schema the connection has loaded,
    // loading it first when it has not).
    bool hasTable(const std::string& name) const;
    // The statement for `sql`, prepared on first use since the connection opened; null on failure.
    SqliteStatement* cached(const std::string& sql);
    // Copies the whole database into `destination` with SQLite's online backup; false on failure.
    bool copyTo(SqliteConnection& destination);
    // Rows changed by the last finished INSERT, UPDATE or DELETE.
    int changes() const;
    // The last error of this connection (or of its last opening).
    int errorCode() const;
    std::string errorMessage() const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    int openErrorCode_ = 0;
    std::string openErrorMessage_;
    std::map<std::string, std::unique_ptr<SqliteStatement>> cache_;
};

}  // namespace tovinka::platform
