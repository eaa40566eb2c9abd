#include "system/SaveTableRows.h"

#include <sqlite3.h>

#include "system/BaseClass.h"
#include "system/SaveFormat.h"

namespace tovinka::system {

int SaveTableRows::readEach(platform::SqliteStatement& statement, const RowReader& reader, size_t& count) {
    int key = -1, value = -1, type = -1;
    for (int column = 0; column < statement.columnCount(); ++column) {
        const std::string name = statement.columnName(column);
        if (name == "key") key = column;
        if (name == "value") value = column;
        if (name == "type") type = column;
    }
    auto text = [&](int column) { return column < 0 ? std::nullopt : statement.columnView(column); };
    count = 0;
    for (;;) {
        const int rc = statement.step();
        if (rc != SQLITE_ROW) return rc;
        reader(text(key), text(value), text(type));
        ++count;
    }
}

std::optional<SaveMap> SaveTableRows::decodeAll(platform::SqliteConnection& connection, const std::string& sql,
                                                size_t& count) {
    platform::SqliteStatement statement(connection.handle(), sql);
    if (!statement.ok()) return std::nullopt;
    // Rows come in the order they were first written, which is mostly key order (a flush writes in key
    // order): the end of the map is the likely place of each new key.
    SaveMap rows;
    const int rc = readEach(
        statement,
        [&rows](std::optional<std::string_view> key, std::optional<std::string_view> text,
                std::optional<std::string_view> type) {
            if (!key) {
                BaseClass::logWarning("OneSQL", "キーのない行を読み飛ばします");
                return;
            }
            rows.insert_or_assign(rows.end(), std::string(*key), SaveFormat::decode(*key, text, type));
        },
        count);
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
}

bool SaveTableRows::holdInstallKeys(const SaveMap& rows) {
    return rows.count("install") == 1 && rows.count("install_date_label") == 1;
}

}  // namespace tovinka::system
