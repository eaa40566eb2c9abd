#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "system/OneSQL.h"
#include "system/SaveValue.h"

namespace tovinka::system {

class IFStoragePanelHost;

// The game's key-value save store: `data` holds every saved key, read once when the store opens; a
// change reaches the database at the next flush and the backup at the next backupEXE.
class MySqlLite {
public:
    // The store of the prefix: created and loaded on the first call, the same store afterwards (the
    // other arguments are then ignored). `tableNames` lists master tables copied into the save;
    // `externalFolder` holds the save on an Android device's external storage.
    static MySqlLite* getLocal(const std::string& appPrefix, const std::vector<std::string>& tableNames = {},
                               const std::string& externalFolder = {});
    // The first store opened, or null.
    static MySqlLite* getInstance();
    // Drops every store and the SQL layer (tests simulate a restart with it).
    static void disposeAll();

    // The live values; a key never stored is absent. Setting a key to null or unset deletes its row at
    // the next flush; erasing it from the map does not.
    SaveMap data;
    // Set by the save transfer once the server confirmed a received save: nothing is written any more.
    bool torikomiSaikidou = false;

    // Writes the keys changed since the last flush in one transaction; false when it refused or failed
    // (the reason is logged).
    bool flush();
    // Whether a flush now would write anything: a key whose value differs from the one last written.
    bool hasUnsavedChanges() const;
    // Copies the save over its backup when something was written since the last copy.
    bool backupEXE() { return oneSQL_.backupEXE(); }
    // Opens the layer's connections that are not open.
    void _open() { oneSQL_._open(); }
    // Closes the layer's connections; flushes refuse from then on.
    void _close() { oneSQL_._close(); }
    // Runs SQL on the layer's read, write or master connection.
    void selectAction(const std::string& sql, const std::vector<SaveValue>& params = {}) {
        createTableIfMissing();
        oneSQL_.selectAction(sql, params);
    }
    void execute(const std::string& sql, const std::vector<SaveValue>& params = {}) {
        createTableIfMissing();
        oneSQL_.execute(sql, params);
    }
    void selectActionMaster(const std::string& sql, const std::vector<SaveValue>& params = {}) {
        oneSQL_.selectActionMaster(sql, params);
    }
    // The next row of the last statement that returned rows; nullopt when none is left or a panel is up.
    std::optional<SqlRow> fetchRow() { return oneSQL_.fetchRow(); }
    // That statement's row count; 0 while a panel is up.
    uint32_t getResultLength() const { return oneSQL_.getResultLength(); }
    // Turns the flush's statement log on or off.
    void setTraceFlush(bool trace) { oneSQL_.setTraceFlush(trace); }
    // Where storage error panels are shown.
    void setPanelHost(IFStoragePanelHost* host) { oneSQL_.setPanelHost(host); }
    // The SQL layer (paths, sizes, generic statements, the transfer's statements).
    OneSQL& oneSQL() { return oneSQL_; }
    // The prefix the store was opened with.
    const std::string& appPrefix() const { return appPrefix_; }
    // The table of this store: "etc_data_" + prefix.
    std::string tableName() const { return "etc_data_" + appPrefix_; }

private:
    MySqlLite(const std::string& appPrefix, const std::vector<std::string>& tableNames,
              const std::string& externalFolder);
    void load();
    // Makes the table now when it is still missing (the first flush would make it otherwise).
    void createTableIfMissing();

    std::string appPrefix_;
    OneSQL& oneSQL_;
    OneSQL::FlushSql flushSql_;
    SaveMap dataLast_;

    static std::map<std::string, std::unique_ptr<MySqlLite>> instance_all;
    static MySqlLite* first_;
};

}  // namespace tovinka::system
