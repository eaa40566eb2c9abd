#include "system/SaveTableRows.h"

#include <sqlite3.h>

#include <algorithm>

#include "system/BaseClass.h"
#include "system/SaveFormat.h"

namespace tovinka::system {

std::optional<SaveMap> SaveTableRows::decodeAll(platform::SqliteConnection& connection, const std::string& sql,
                                                size_t& count) {
    count = 0;
    platform::SqliteStatement statement(connection.handle(), sql);
    if (!statement.ok()) return std::nullopt;
    int key = -1, value = -1, type = -1;
    for (int column = 0; column < statement.columnCount(); ++column) {
        const std::string name = statement.columnName(column);
        if (name == "key") key = column;
        if (name == "value") value = column;
        if (name == "type") type = column;
    }
    auto text = [&](int column) { return column < 0 ? std::nullopt : statement.columnView(column); };
    // Rows come in the order they were first written, which is mostly key order (a flush writes in key
    // order): the end of the map is the likely place of each new key.
    SaveMap rows;
    for (;;) {
        const int rc = statement.step();
        if (rc == SQLITE_DONE) return rows;
        if (rc != SQLITE_ROW) return std::nullopt;
        ++count;
        const auto keyText = text(key);
        if (!keyText) {
            BaseClass::logWarning("OneSQL", "キーのない行を読み飛ばします");
            continue;
        }
        rows.insert_or_assign(rows.end(), std::string(*keyText), SaveFormat::decode(*keyText, text(value), text(type)));
    }
}

bool SaveTableRows::holdInstallKeys(const SaveMap& rows) {
    return std::all_of(INSTALL_KEYS.begin(), INSTALL_KEYS.end(),
                       [&rows](std::string_view key) { return rows.count(std::string(key)) == 1; });
}

}  // namespace tovinka::system
