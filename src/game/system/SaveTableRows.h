#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sqlite/SqliteConnection.h"
#include "system/SaveValue.h"

namespace tovinka::system {

// The rows of a key-value save table as a connection reads them: each row's key, value and type
// columns, handed on as they come or decoded into the store's values.
class SaveTableRows {
public:
    // Receives the key, value and type columns of one row (nullopt for SQL NULL or a missing column);
    // the texts are the statement's own and last until the next row.
    using RowReader = std::function<void(std::optional<std::string_view> key, std::optional<std::string_view> value,
                                         std::optional<std::string_view> type)>;

    // Steps the statement to its end, handing each row's columns (found by name) to the reader; `count`
    // receives the rows read. Returns the last step's code (SQLITE_DONE when every row was read).
    static int readEach(platform::SqliteStatement& statement, const RowReader& reader, size_t& count);
    // Every row of the table read by `sql` on the connection, decoded, keyed by its key (a row without
    // a key is logged and skipped); `count` receives the rows read. nullopt when a row cannot be read.
    static std::optional<SaveMap> decodeAll(platform::SqliteConnection& connection, const std::string& sql,
                                            size_t& count);
    // Whether the rows hold the install keys that every start writes: a save, not a new or foreign file.
    static bool holdInstallKeys(const SaveMap& rows);
};

}  // namespace tovinka::system
