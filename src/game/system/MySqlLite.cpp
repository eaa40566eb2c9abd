/*
 * Keeps one key-value store per prefix and moves its values between memory and the SQL layer.
 * Opening a store builds the flush statements, then fills `data` from the table and copies it into
 * `dataLast_`; a flush hands both maps to OneSQL, which compares them. The stores share one OneSQL
 * and hold it by reference, so the layer has to outlive them.
 */
#include "system/MySqlLite.h"

#include "system/BaseClass.h"

namespace tovinka::system {

std::map<std::string, std::unique_ptr<MySqlLite>> MySqlLite::instance_all;
MySqlLite* MySqlLite::first_ = nullptr;

namespace {
constexpr const char* kTag = "MySqlLite";
}

MySqlLite* MySqlLite::getLocal(const std::string& appPrefix, const std::vector<std::string>& tableNames,
                               const std::string& externalFolder) {
    auto it = instance_all.find(appPrefix);
    if (it == instance_all.end()) {
        it = instance_all
                 .emplace(appPrefix,
                          std::unique_ptr<MySqlLite>(new MySqlLite(appPrefix, tableNames, externalFolder)))
                 .first;
        if (!first_) first_ = it->second.get();
    }
    return it->second.get();
}

MySqlLite* MySqlLite::getInstance() {
    return first_;
}

// The stores go before the layer they refer to, and `first_` is cleared first so that getInstance
// cannot return a destroyed store.
void MySqlLite::disposeAll() {
    first_ = nullptr;
    instance_all.clear();
    OneSQL::disposeInstance();
}

MySqlLite::MySqlLite(const std::string& appPrefix, const std::vector<std::string>& tableNames,
                     const std::string& externalFolder)
    : appPrefix_(appPrefix), oneSQL_(OneSQL::getInstance(appPrefix, tableNames, externalFolder)) {
    const std::string table = tableName();
    flushSql_.insert = "INSERT INTO " + table + " (key,value,type) VALUES (:key,:value,:type)";
    flushSql_.update = "UPDATE " + table + " SET value = :value, type = :type WHERE key = :key";
    flushSql_.remove = "DELETE FROM " + table + " WHERE key = :key";
    load();
}

void MySqlLite::load() {
    if (oneSQL_.openErrFlg() != OneSQL::kOpenOk) return;
    const std::string table = tableName();
    // A missing table is made by the first flush, in the transaction of the first values: a first start
    // then commits once.
    if (!oneSQL_.hasTable(table)) {
        flushSql_.create = "CREATE TABLE IF NOT EXISTS " + table +
                           " (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))";
        return;
    }
    if (auto rows = oneSQL_.loadTable(table)) data = std::move(*rows);
    // A whole copy, so that `data` and the snapshot never share a list.
    dataLast_ = data;
}

void MySqlLite::createTableIfMissing() {
    // The create text doubles as the mark of a missing table: load sets it, and it is emptied once
    // this statement or a flush has succeeded.
    if (flushSql_.create.empty()) return;
    if (oneSQL_.execute(flushSql_.create)) flushSql_.create.clear();
}

bool MySqlLite::flush() {
    if (torikomiSaikidou) {
        BaseClass::logWarning(kTag, "データ取り込んで再起動が必要なのでセーブしません！！");
        return false;
    }
    oneSQL_.reopenWriteAfterFailure();
    if (!oneSQL_.isWriteOpen()) {
        BaseClass::logWarning(kTag, "データベース閉じてます。セーブしません！！");
        return false;
    }
    if (!oneSQL_.flush(data, dataLast_, flushSql_)) return false;
    flushSql_.create.clear();
    return true;
}

bool MySqlLite::hasUnsavedChanges() const {
    for (const auto& [key, value] : data) {
        const auto last = dataLast_.find(key);
        const bool stored = last != dataLast_.end() && !last->second.isNullOrUnset();
        // Null and unset both mean "no row". Null in memory over a stored 5 is a pending delete
        // and counts; null over nothing does not. Keys erased from `data` are not visited, so they
        // never count.
        if (value.isNullOrUnset() ? stored : !stored || !value.looselyEquals(last->second)) return true;
    }
    return false;
}

}  // namespace tovinka::system
