#pragma once

#include <sqlite3.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tovinka::transfer {

// The pending transfers: one SQLite file of keys and states, and a folder beside it holding each
// uploaded save text as a file named by its key. Callers hold `mutex` (requests run on many threads).
class TransferStore {
public:
    ~TransferStore();

    // Opens (or makes) the database and the save folder "<path>-saves"; false with the reason.
    bool open(const std::string& path, std::string& error);

    std::mutex mutex;

    // Runs one statement with text parameters; false on failure.
    bool exec(const std::string& sql, const std::vector<std::string>& params);
    // Runs one statement; `row` (when given) receives each row's columns as texts.
    bool query(const std::string& sql, const std::vector<std::string>& params,
               const std::function<void(const std::vector<std::string>&)>& row);
    int changes() const { return sqlite3_changes(db_); }

    const std::string& folder() const { return folder_; }
    std::string savePath(const std::string& key) const { return folder_ + "/" + key; }

private:
    sqlite3* db_ = nullptr;
    std::string folder_;
};

}  // namespace tovinka::transfer
