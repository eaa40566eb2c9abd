#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sqlite/SqliteConnection.h"
#include "system/SaveValue.h"

namespace tovinka::system {

// The rows of a key-value save table as a connection reads them, decoded into the store's values.
class SaveTableRows {
public:
    // The keys every start writes: a table that holds both is a save, not a new or foreign file.
    static constexpr std::array<std::string_view, 2> INSTALL_KEYS = {"install", "install_date_label"};

    // Every row that `sql` reads on the connection, decoded and keyed by its key column (the key, value
    // and type columns are found by name; a row without a key is logged and skipped); `count` receives
    // the rows read. nullopt when the statement cannot be prepared or a row cannot be read.
    static std::optional<SaveMap> decodeAll(platform::SqliteConnection& connection, const std::string& sql,
                                            size_t& count);
    // Whether the rows hold every install key.
    static bool holdInstallKeys(const SaveMap& rows);
};

}  // namespace tovinka::system
