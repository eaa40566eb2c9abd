/*
 * Opens the SQLite file, prepares the save folder and the table, then runs each statement through
 * one path of prepare, bind, step and finalize. open() must succeed before the other calls, which
 * use the handle it sets. exec() is query() without a row callback, so both fail alike: SQLite's
 * message on stderr, then false.
 */
#include "TransferStore.h"

#include <filesystem>
#include <iostream>

namespace tovinka::transfer {

TransferStore::~TransferStore() {
    sqlite3_close(db_);
}

bool TransferStore::open(const std::string& path, std::string& error) {
    // A failed sqlite3_open normally still leaves a handle, so the message can be read from it and
    // the destructor closes it.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    folder_ = path + "-saves";
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        error = "cannot make the save folder " + folder_ + ": " + ec.message();
        return false;
    }
    // Uploads cut short by a stop of the server.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        // rfind at position 0 tests only the start of the name: "incoming-7" is removed,
        // "my-incoming-7" stays.
        if (entry.path().filename().string().rfind("incoming-", 0) == 0)
            std::filesystem::remove(entry.path(), ec);
    }
    const bool made =
        exec(
            "CREATE TABLE IF NOT EXISTS saves (savekey TEXT PRIMARY KEY, rand_id TEXT NOT NULL, "
            "app_id TEXT NOT NULL, user_id TEXT NOT NULL, state TEXT NOT NULL, sha256 TEXT, size INTEGER, "
            "escaped_size INTEGER, created_ms INTEGER NOT NULL)",
            {}) &&
        exec("CREATE INDEX IF NOT EXISTS saves_created ON saves (created_ms)", {});
    if (!made) error = sqlite3_errmsg(db_);
    return made;
}

bool TransferStore::exec(const std::string& sql, const std::vector<std::string>& params) {
    return query(sql, params, nullptr);
}

bool TransferStore::query(const std::string& sql, const std::vector<std::string>& params,
                          const std::function<void(const std::vector<std::string>&)>& row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::cerr << "transfer server: " << sqlite3_errmsg(db_) << "\n";
        return false;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1. SQLITE_STATIC makes no copy, so `params` must stay
        // unchanged until the statement is finalized.
        sqlite3_bind_text64(statement, static_cast<int>(i + 1), params[i].c_str(), params[i].size(),
                            SQLITE_STATIC, SQLITE_UTF8);
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string> columns;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            // A NULL column becomes an empty string, with a byte count of 0. The text is fetched
            // before the count so that the count is of its UTF-8 form.
            const auto* text = sqlite3_column_text(statement, c);
            columns.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                                 static_cast<size_t>(sqlite3_column_bytes(statement, c)));
        }
        if (row) row(columns);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) std::cerr << "transfer server: " << sqlite3_errmsg(db_) << "\n";
    return rc == SQLITE_DONE;
}

}  // namespace tovinka::transfer
