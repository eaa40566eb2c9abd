/*
 * Takes SQLite's write lock at the start and gives it up through COMMIT or ROLLBACK, with active_
 * guarding against a second ending.
 */
#include "platform/sqlite/SqliteTransaction.h"

namespace tovinka::platform {

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
    active_ = connection_.exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    rollback();
}

bool SqliteTransaction::commit() {
    if (!active_) return false;
    if (!connection_.exec("COMMIT")) {
        // active_ is still true here, so rollback() really runs.
        rollback();
        return false;
    }
    active_ = false;
    return true;
}

void SqliteTransaction::rollback() {
    if (!active_) return;
    connection_.exec("ROLLBACK");
    active_ = false;
}

}  // namespace tovinka::platform
