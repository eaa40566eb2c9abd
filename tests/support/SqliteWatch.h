/*
 * Counts commits and integrity checks per database file through callbacks that SQLite itself
 * makes. The constructor registers attach, which SQLite runs on each connection opened afterwards,
 * and attach hangs the two counting callbacks on it. Those find the live watch through current()
 * and raise its maps, which the queries read by path.
 */
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

namespace tovinka::testing {

// Watches every SQLite connection the process opens while it lives: per database file, the write
// transactions committed and the integrity checks run ("PRAGMA quick_check" or "integrity_check").
// Connections opened before it are not watched; one watch at a time.
class SqliteWatch {
public:
    SqliteWatch() {
        current() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&attach));
    }
    ~SqliteWatch() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&attach));
        current() = nullptr;
    }
    SqliteWatch(const SqliteWatch&) = delete;
    SqliteWatch& operator=(const SqliteWatch&) = delete;

    int commits(const std::string& path) const { return countOf(commits_, path); }
    int checks(const std::string& path) const { return countOf(checks_, path); }
    void clear() {
        commits_.clear();
        checks_.clear();
    }

private:
    static SqliteWatch*& current() {
        static SqliteWatch* watch = nullptr;
        return watch;
    }
    static std::string fileOf(sqlite3* db) {
        const char* name = sqlite3_db_filename(db, "main");
        std::error_code ec;
        // Both the counting and the lookup key by canonical path, so "/tmp/x/../a.db" finds the
        // counts of "/tmp/a.db" when x is a plain folder.
        const auto canonical = std::filesystem::weakly_canonical(name ? name : "", ec);
        return ec ? std::string(name ? name : "") : canonical.string();
    }
    static int countOf(const std::map<std::string, int>& counts, const std::string& path) {
        std::error_code ec;
        const auto canonical = std::filesystem::weakly_canonical(path, ec);
        const auto it = counts.find(ec ? path : canonical.string());
        return it == counts.end() ? 0 : it->second;
    }
    static int attach(sqlite3* db, const char**, const void*) {
        sqlite3_commit_hook(db, &onCommit, db);
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &onStatement, db);
        return SQLITE_OK;
    }
    static int onCommit(void* db) {
        // The hook stays on a connection that outlives the watch, hence the null test. Returning 0
        // lets the commit proceed; any other value would make SQLite roll it back.
        if (SqliteWatch* watch = current()) ++watch->commits_[fileOf(static_cast<sqlite3*>(db))];
        return 0;
    }
    static int onStatement(unsigned, void* db, void* statement, void*) {
        SqliteWatch* watch = current();
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (!watch || !sql) return 0;
        const std::string text(sql);
        if (text.find("quick_check") != std::string::npos || text.find("integrity_check") != std::string::npos)
            ++watch->checks_[fileOf(static_cast<sqlite3*>(db))];
        return 0;
    }

    std::map<std::string, int> commits_;
    std::map<std::string, int> checks_;
};

}  // namespace tovinka::testing
