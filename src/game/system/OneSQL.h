#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sqlite/SqliteConnection.h"
#include "system/SaveBackupFiles.h"
#include "system/SaveFlush.h"
#include "system/SaveValue.h"
#include "system/SqlExpression.h"
#include "system/SqlResultSet.h"
#include "system/StorageErrorPanel.h"

namespace tovinka::system {

class IFStoragePanelHost;

// The single SQL layer under the save store: the save, backup and master files, the write, read and
// master connections, the start checks, the one automatic recovery, the backup copy, the player's
// restore, the flush transaction and the storage error panel. While a panel is up every database
// operation does nothing, until the app restarts.
class OneSQL {
public:
    // openErrFlg values.
    static constexpr int kOpenOk = 0;
    static constexpr int kReadFailed = 1;
    static constexpr int kWriteFailed = 2;
    static constexpr int kMasterFailed = 3;
    static constexpr int kPanelUp = 4;
    // The start needs this much free space in the save folder.
    static constexpr uint64_t kRequiredFreeBytes = 50'000'000;

    // The texts of the flush's three statements (prepared once per opening of the write connection).
    using FlushSql = SaveFlush::Statements;

    // The one layer; created and started on the first call (later arguments are ignored). On Android an
    // `externalFolder` holds the save and temporary files, the backup staying in the app-storage folder.
    static OneSQL& getInstance(const std::string& appPrefix, const std::vector<std::string>& tableNames = {},
                               const std::string& externalFolder = {});
    // The layer if it exists, else null.
    static OneSQL* existingInstance();
    // Drops the layer and closes its connections (tests simulate a restart with it).
    static void disposeInstance();

    ~OneSQL();
    OneSQL(const OneSQL&) = delete;
    OneSQL& operator=(const OneSQL&) = delete;

    // Opens the connections that are not open; runs the automatic recovery or shows a panel on failure.
    void _open();
    // Closes every open connection; nothing while a panel is up.
    void _close();
    // Reopens the write connection when the last write did not reach the file, or when SQLite opened the
    // save read-only by itself (a file without write permission): the file or its folder may be writable
    // again by now. Nothing while a panel is up or after _close.
    void reopenWriteAfterFailure();
    // Copies the save over the backup when something was written since the last copy and the save reads
    // as sound; returns whether it copied.
    bool backupEXE();
    // The player's restore from the backup (the save panel's button); runs once per run.
    void _backup();
    // The same restore, offered when the external folder has lost its save.
    void backupToSD() { _backup(); }
    // Shows the storage error panel; an empty label shows no button.
    void dispErrPop(const std::string& message, const std::string& buttonLabel = {},
                    std::function<void()> action = {});

    // Runs one statement on the connection with parameters bound by position; false when it did not run.
    // Errors show a panel.
    bool executeIn(platform::SqliteConnection& connection, const std::string& sql,
                   const std::vector<SaveValue>& params = {});
    // executeIn on the write connection; false when it did not run.
    bool execute(const std::string& sql, const std::vector<SaveValue>& params = {});
    // executeIn on the read connection.
    void selectAction(const std::string& sql, const std::vector<SaveValue>& params = {});
    // executeIn on the master connection.
    void selectActionMaster(const std::string& sql, const std::vector<SaveValue>& params = {});
    // The next row of the last statement that returned rows; nullopt when none is left or a panel is up.
    std::optional<SqlRow> fetchRow();
    // That statement's row count; 0 while a panel is up.
    uint32_t getResultLength() const;
    // Every row of the table, read on the read connection and decoded, with the error handling of
    // executeIn; afterwards the rows count as fetched. The save's own table gives the rows its check read
    // at the start, once. nullopt when it did not run.
    std::optional<SaveMap> loadTable(const std::string& table);

    // Inserts one row; every value is a bound parameter, an SqlExpression is written as SQL.
    void insertAction(const std::string& table, const SqlColumns& values);
    // Sets the columns where `where` holds; its "?" take `whereParams` after the column values.
    void updateAction(const std::string& table, const SqlColumns& values, const std::string& where,
                      const std::vector<SaveValue>& whereParams = {});
    // Deletes the rows where `where` holds.
    void deleteAction(const std::string& table, const std::string& where,
                      const std::vector<SaveValue>& whereParams = {});
    // The local date and time as an SQL expression.
    static SqlExpression getNow() { return {"datetime('now', 'localtime')"}; }
    // The Unix time in seconds as an SQL expression.
    static SqlExpression getTime() { return {"strftime('%s', 'now')"}; }

    // Whether the save database held the table as the save opened (from the schema its check read).
    bool hasTable(const std::string& table) const;

    // Writes the keys of `data` that differ from `snapshot` in one transaction: insert, update, or delete
    // for null and unset. The snapshot takes the new entries only after the commit; a failing statement
    // rolls everything back and leaves the snapshot as it was. Returns whether it committed.
    bool flush(SaveMap& data, SaveMap& snapshot, const FlushSql& sql);

    // The save file's size in bytes, 0 when it does not exist.
    uint64_t getDBSize() const;
    // Free bytes of the save folder.
    uint64_t getSpaceSize() const;
    const std::string& getUserDbPath() const { return dbFile_; }
    const std::string& getBackupDbPath() const { return dbFileBackup_; }
    const std::string& getMsterDbPath() const { return dbMster_; }
    // The save file's name + "tmp", for a received save.
    const std::string& getTmpDbPath() const { return dbFileTmp_; }
    // Whether the build keeps its developer log (statement texts then show on the SQL error panel).
    static bool isDebug();
    // A file's modification time as panel text ("2024年3月7日 9時5分3秒"), local time.
    static std::string fileDateToString(const std::string& path);
    // "[0]=a, [1]=b, " for the parameters; "null" for none.
    static std::string errArrString(const std::vector<SaveValue>& params);

    // Developer log lines.
    void log(const std::string& text) const;
    void traceRow(const SqlRow& row) const;
    void traceLastSQL() const;

    int openErrFlg() const { return openErrFlg_; }
    bool isPanelUp() const { return openErrFlg_ == kPanelUp; }
    bool backUpupdFlg() const { return backUpupdFlg_; }
    bool autoRekabari() const { return autoRekabari_; }
    bool isWriteOpen() const { return connIns_.isOpen(); }
    // Whether the last write failed (the write-failed panel showed for this streak).
    bool isWriteFailing() const { return writeFailing_; }
    // Turns the log of every insert, update and delete of a flush on or off.
    void setTraceFlush(bool trace) { traceFlush_ = trace; }
    // Where the panel is shown; a panel raised before a host exists appears once one is set.
    void setPanelHost(IFStoragePanelHost* host) { panel_.setHost(host); }
    const StorageErrorPanel& panel() const { return panel_; }
    StorageErrorPanel& panel() { return panel_; }

private:
    OneSQL(const std::string& appPrefix, const std::string& externalFolder);
    void start(const std::vector<std::string>& tableNames);
    // The integrity check of the save as it opens, and the read of its rows in the same read
    // transaction; notes whether it holds the save and its table.
    bool checkSaveWhole(platform::SqliteConnection& connection);
    // Reads and decodes every row of the save's own table; false when a row cannot be read.
    bool readSaveRows(platform::SqliteConnection& connection);
    // Whether the save just opened for writing is new, empty or without its table or install keys while
    // the backup holds a sound save (logged).
    bool saveLostOverGoodBackup();
    // How a file is checked as it opens: the integrity check, a read of its schema, or a read of its
    // header (which settles a journal left behind, for a file another connection checks whole).
    enum class Check { Whole, Schema, Journal };
    // Opens the file and checks it reads; on failure `why`, when given, receives the engine's reason.
    bool openChecked(platform::SqliteConnection& connection, const std::string& path,
                     platform::SqliteConnection::Mode mode, Check check, std::string* why = nullptr);
    void onWriteOpened();
    bool replaceSaveWithBackup();
    void closeSaveConnections();
    void reportSqlError(platform::SqliteConnection& connection, const std::string& sql,
                        const std::vector<SaveValue>& params);
    // The statement prepared on the connection; null (with the error handled) when it cannot run.
    std::unique_ptr<platform::SqliteStatement> prepareIn(platform::SqliteConnection& connection,
                                                         const std::string& sql,
                                                         const std::vector<SaveValue>& params);
    void runWrite(const std::string& sql, const std::vector<SaveValue>& params);
    // A write that did not reach the file: logged, and the write-failed panel shown once per streak.
    void writeFailed(const std::string& detail);
    // A write that reached the file ends a streak of failures and takes their panel down.
    void writeSucceeded();
    void copyMasterTables(const std::vector<std::string>& tableNames);
    std::string freeSpaceText() const;
    std::string saveFolder() const;
    // The backup's modification time as panel text, "不明" without a backup.
    std::string backupTimeText() const;

    std::string dbFile_;
    std::string dbFileTmp_;
    std::string dbFileBackup_;
    std::string dbMster_;
    std::string saveTable_;
    SaveBackupFiles backupFiles_;

    platform::SqliteConnection connIns_;
    platform::SqliteConnection conn_;
    platform::SqliteConnection connMaster_;

    int openErrFlg_ = kOpenOk;
    bool backUpupdFlg_ = false;
    bool firstFlg_ = false;
    bool autoRekabari_ = false;
    bool backFlg_ = false;
    bool flushFlg_ = false;
    bool traceFlush_ = false;
    bool writeFailing_ = false;
    bool closed_ = false;
    // What the check of the save found as it opened: whether it holds a save, and its rows.
    bool saveHeld_ = false;
    std::optional<SaveMap> saveRows_;

    SqlResultSet results_;
    std::string lastSql_;

    StorageErrorPanel panel_;

    static std::unique_ptr<OneSQL> instance_;
};

}  // namespace tovinka::system
