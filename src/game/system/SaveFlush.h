#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/sqlite/SqliteConnection.h"
#include "system/SaveValue.h"

namespace tovinka::system {

// The rows of one flush of the save store: every key whose live value differs from the snapshot of what
// was last written, inserted, updated or deleted in the write connection's open transaction through the
// three statements prepared once per opening. The snapshot takes the new values only when asked, after
// the commit, so a failed flush leaves it as it was.
class SaveFlush {
public:
    // The statements' texts, with the parameters :key, :value and :type; `create`, when not empty, makes
    // the table first, in the same transaction.
    struct Statements {
        std::string insert;
        std::string update;
        std::string remove;
        std::string create;
    };

    // `trace` logs every row written with its key and text.
    SaveFlush(platform::SqliteConnection& connection, bool trace) : connection_(connection), trace_(trace) {}

    // Writes the changed keys; false when a statement could not be prepared (prepared() then says so) or a
    // row did not reach the file (failure() says which and why).
    bool write(SaveMap& data, SaveMap& snapshot, const Statements& sql);
    bool prepared() const { return prepared_; }
    const std::string& failure() const { return failure_; }
    // Whether any row was written.
    bool wroteAny() const { return !written_.empty(); }
    // Puts the written values into the snapshot; once the transaction has committed.
    void takeIntoSnapshot();

private:
    bool fail(const char* what, const std::string& key);

    platform::SqliteConnection& connection_;
    const bool trace_;
    bool prepared_ = true;
    std::string failure_;
    std::vector<std::pair<SaveMap::iterator, SaveValue>> written_;
};

}  // namespace tovinka::system
