#pragma once

#include "platform/sqlite/SqliteConnection.h"

namespace tovinka::platform {

// A write transaction on one connection, rolled back unless committed.
class SqliteTransaction {
public:
    // Begins an immediate transaction; active() tells whether it started.
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    bool active() const { return active_; }
    // Commits; on failure the transaction is rolled back and false returned.
    bool commit();
    // Rolls back what was written since the start.
    void rollback();

private:
    SqliteConnection& connection_;
    bool active_ = false;
};

}  // namespace tovinka::platform
