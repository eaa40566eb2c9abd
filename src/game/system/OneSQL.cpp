/*
 * Looks after the save database: a write and a read connection to the save, one to the master, and
 * the backup file. start checks the surroundings and calls _open, which checks the save and can
 * restore the backup by itself before asking the player. `openErrFlg_` is the gate: dispErrPop
 * sets it to kPanelUp, and statements, flushes and backups then refuse. Failed writes go through
 * writeFailed instead, which leaves the gate open for another try. Committed changes set
 * `backUpupdFlg_`, which tells backupEXE that a new copy is due.
 */
#include "system/OneSQL.h"

#include <sqlite3.h>

#include <ctime>

#include "platform/device/Device.h"
#include "platform/files/Files.h"
#include "platform/lifecycle/Lifecycle.h"
#include "platform/sqlite/SqliteTransaction.h"
#include "system/BaseClass.h"
#include "system/LeftoverFiles.h"
#include "system/SaveBackupFiles.h"
#include "system/SaveFlush.h"
#include "system/SaveTableRows.h"
#include "system/SqlStatementText.h"
#include "system/StoragePanelTexts.h"
#include "utilities/MyUtil.h"

namespace tovinka::system {

using platform::FileError;
using platform::Files;
using Mode = platform::SqliteConnection::Mode;

std::unique_ptr<OneSQL> OneSQL::instance_;

namespace {

constexpr const char* kTag = "OneSQL";
using Texts = StoragePanelTexts;

// Windows builds create the master database themselves instead of requiring it in the install folder.
bool onWindows() {
    return platform::Device::instance().osText().find("Windows") != std::string::npos;
}

// A full disk, a failing device, or a folder or file that became read-only.
bool isWriteFailure(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_IOERR_WRITE is 778, and 778
    // & 0xff gives 10, SQLITE_IOERR.
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
           primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

}  // namespace

OneSQL& OneSQL::getInstance(const std::string& appPrefix, const std::vector<std::string>& tableNames,
                            const std::string& externalFolder) {
    if (!instance_) {
        // The instance is stored before start runs, so existingInstance already finds it while
        // start opens files or shows a panel.
        instance_.reset(new OneSQL(appPrefix, externalFolder));
        instance_->start(tableNames);
    }
    return *instance_;
}

OneSQL* OneSQL::existingInstance() {
    return instance_.get();
}

void OneSQL::disposeInstance() {
    instance_.reset();
}

namespace {

// On Android an external folder holds the save; elsewhere it lies in the app-storage folder.
std::string saveFileOf(const std::string& appPrefix, const std::string& externalFolder) {
    const bool external = !externalFolder.empty() &&
                          platform::Device::instance().manufacturer().find("Android") != std::string::npos;
    return external ? externalFolder + "/" + appPrefix + "DB.db" : Files::instance().storagePath(appPrefix + "DB.db");
}

}  // namespace

// Members are initialised in the order of their declaration, so `dbFile_`, `dbFileBackup_` and
// `saveTable_` must be declared ahead of the members built from them. The backup lies in app
// storage even when the save is on an external folder; start relies on that to tell a vanished
// external save from a new game.
OneSQL::OneSQL(const std::string& appPrefix, const std::string& externalFolder)
    : dbFile_(saveFileOf(appPrefix, externalFolder)),
      dbFileTmp_(dbFile_ + "tmp"),
      dbFileBackup_(Files::instance().storagePath(appPrefix + "DB_BACKUP.db")),
      dbMster_(Files::instance().installPath(appPrefix + "DB_Master.db")),
      saveTable_("etc_data_" + appPrefix),
      backupFiles_(dbFile_, dbFileBackup_, saveTable_) {}

OneSQL::~OneSQL() = default;

// The checks come before _open because opening the write connection creates a missing save file,
// after which a vanished save could no longer be told from a new one. Each failed check puts up a
// panel and returns with nothing opened.
void OneSQL::start(const std::vector<std::string>& tableNames) {
    Files& files = Files::instance();
    LeftoverFiles::removeBeside({dbFile_, dbFileBackup_});
    // No backup marks a first start; onWriteOpened uses the flag to make the first backup.
    firstFlg_ = !files.exists(dbFileBackup_);
    if (saveFolder() != files.storageDir() && !files.exists(dbFile_) && !firstFlg_) {
        dispErrPop(Texts::externalSaveMissing(fileDateToString(dbFileBackup_)), Texts::kCopyToSdLabel,
                   [this] { backupToSD(); });
        return;
    }

    const auto space = files.freeSpace(saveFolder());
    if (!space.ok()) {
        // Free space that cannot be determined is only logged; a known shortage stops the start.
        BaseClass::logWarning(kTag,
                              std::string("空き容量を取得できません: ") + platform::toString(space.error));
    } else if (*space.value < kRequiredFreeBytes) {
        dispErrPop(Texts::freeSpaceShort(utilities::MyUtil::numberFormat(static_cast<double>(*space.value))));
        return;
    }
    if (!files.exists(dbMster_) && !onWindows()) {
        dispErrPop(Texts::kMasterMissing);
        platform::Lifecycle::instance().fail("the master database " + dbMster_ + " is missing", true);
        return;
    }
    _open();
    // After a failed opening the panel is up and execute would refuse each statement, so the
    // tables are not attempted.
    if (openErrFlg_ != kOpenOk) return;
    if (!tableNames.empty()) copyMasterTables(tableNames);
}

// Opens a connection and reads from it as deeply as `check` asks. It returns true with the
// connection open, and a connection that fails the check is closed again, so that _open can go by
// isOpen afterwards.
bool OneSQL::openChecked(platform::SqliteConnection& connection, const std::string& path, Mode mode,
                         Check check, std::string* why) {
    if (!connection.open(path, mode)) {
        BaseClass::logError(kTag, "開けません: " + path + " (" + connection.errorMessage() + ")");
        if (why) *why = connection.errorMessage();
        return false;
    }
    // SQLite reads lazily: a file that is no database shows only once something is read.
    const bool sound = check == Check::Whole    ? checkSaveWhole(connection)
                       : check == Check::Schema ? connection.readsSchema()
                                                : connection.exec("PRAGMA schema_version");
    if (!sound) {
        BaseClass::logError(kTag,
                            "読み込み検査に失敗しました: " + path + " (" + connection.errorMessage() + ")");
        // The message is taken before the close, while the connection still belongs to the failed
        // read.
        if (why) *why = connection.errorMessage();
        connection.close();
        return false;
    }
    return true;
}

// One read transaction for the check and the load: the file is locked and its change counter read
// once, the schema parsed for the check serves the load, and the rows the game gets are the rows the
// check found sound. A row that cannot be read makes the save unsound like any other damage.
bool OneSQL::checkSaveWhole(platform::SqliteConnection& connection) {
    // The results of an earlier check are dropped first, so that a failure cannot leave old rows
    // behind for loadTable.
    saveHeld_ = false;
    saveRows_.reset();
    // A failed BEGIN does not condemn the save: the reads then run without the shared transaction,
    // and the COMMIT is left out.
    const bool inTransaction = connection.exec("BEGIN");
    const bool sound = connection.probe() && readSaveRows(connection);
    if (inTransaction) connection.exec("COMMIT");
    return sound;
}

bool OneSQL::readSaveRows(platform::SqliteConnection& connection) {
    // A new or foreign file without the table has no rows to read.
    if (!connection.hasTable(saveTable_)) return true;
    lastSql_ = "select * from " + saveTable_;
    size_t count = 0;
    saveRows_ = SaveTableRows::decodeAll(connection, lastSql_, count);
    if (!saveRows_) return false;
    // A table can exist and still hold no real save; the install keys make the difference, and
    // saveLostOverGoodBackup decides by this flag.
    saveHeld_ = SaveTableRows::holdInstallKeys(*saveRows_);
    results_.countFetched(count);
    return true;
}

// True only when the save lacks the install keys while the backup holds a save. On a real first
// start neither holds one, so the answer is false and the new game goes on. The backup is looked
// at only when the save itself gave no proof.
bool OneSQL::saveLostOverGoodBackup() {
    if (saveHeld_ || !backupFiles_.fileHoldsSave(dbFileBackup_)) return false;
    BaseClass::logError(kTag, "セーブデータが無いか、セーブ表またはインストール情報がありません。"
                              "バックアップにはセーブがあるため、壊れたセーブとして扱います: " + dbFile_);
    return true;
}

// Opens whatever is not open yet, so it can be called repeatedly, and the recovery below calls it
// again itself. A failure does not end the sequence; a later one overwrites the code, so a master
// failure outranks a read failure, and that outranks a write failure.
void OneSQL::_open() {
    if (openErrFlg_ == kPanelUp) return;
    closed_ = false;
    Files& files = Files::instance();

    const bool firstOpening = !connIns_.isOpen() && !conn_.isOpen();
    // Has to be asked before the write connection opens, because that creates a missing file.
    const bool saveExisted = files.exists(dbFile_);
    // The write connection reads first, so that what a killed run left in the journal is rolled back
    // (a read-only connection cannot), but only the header: the save is checked whole once, on the read
    // connection, which reads the rows for the load in the same read transaction.
    if (!connIns_.isOpen() && !openChecked(connIns_, dbFile_, Mode::ReadWriteCreate, Check::Journal))
        openErrFlg_ = kWriteFailed;
    if (!conn_.isOpen()) {
        if (openChecked(conn_, dbFile_, Mode::ReadOnly, Check::Whole)) {
            // The first backup waits for this point, where the read connection has found the save
            // sound.
            if (connIns_.isOpen()) onWriteOpened();
        } else {
            openErrFlg_ = kReadFailed;
            // Nothing may be written into a save that does not read as sound.
            connIns_.close();
        }
    }
    // A missing, empty or foreign save would otherwise open as a new game, and the next backup copy
    // would put that over the player's farm.
    const bool lost = firstOpening && connIns_.isOpen() && conn_.isOpen() && saveLostOverGoodBackup();
    if (lost) openErrFlg_ = kReadFailed;
    // The master is never queried, so that its schema reads is check enough.
    std::string masterError;
    if (!connMaster_.isOpen() &&
        !openChecked(connMaster_, dbMster_, onWindows() ? Mode::ReadWriteCreate : Mode::ReadOnly, Check::Schema,
                     &masterError))
        openErrFlg_ = kMasterFailed;

    const int code = openErrFlg_;
    if ((code == kReadFailed || code == kWriteFailed) && !autoRekabari_) {
        // Set before the attempt, so that the nested _open cannot start another restore and ends
        // at the panel if the save still fails.
        autoRekabari_ = true;
        if (files.exists(dbFileBackup_) && (saveExisted || lost)) {
            const auto saveTime = files.modificationTimeMs(dbFile_);
            const auto backupTime = files.modificationTimeMs(dbFileBackup_);
            // A save that was gone cannot hold anything newer than the backup.
            const bool notNewer = !saveExisted ||
                                  (saveTime.ok() && backupTime.ok() && *saveTime.value <= *backupTime.value);
            // Restoring unasked must not throw away progress. With the backup from 10:05, a save
            // from 10:00 or 10:05 is replaced, while one from 10:10 is left for the player to
            // decide. When either time of an existing save and its backup is unknown, the player
            // decides too.
            if (notNewer) {
                BaseClass::logWarning(kTag, "セーブデータを開けないため、バックアップから自動復旧します");
                // The nested _open judges the file anew, so the old error code must be gone before
                // it runs.
                openErrFlg_ = kOpenOk;
                if (replaceSaveWithBackup()) {
                    // The save now comes from the backup, so there is nothing new to copy back.
                    backUpupdFlg_ = false;
                } else {
                    BaseClass::logError(kTag, "自動復旧に失敗しました");
                }
                _open();
                return;
            }
        }
    }
    if (code == kMasterFailed) {
        dispErrPop(Texts::masterUnreadable());
        platform::Lifecycle::instance().fail(
            "the master database " + dbMster_ + " cannot be read (" + masterError + ")", true);
    } else if (code == kReadFailed || code == kWriteFailed) {
        dispErrPop(Texts::saveUnreadable(code, backupTimeText()), Texts::kUseBackupLabel, [this] { _backup(); });
    }
}

// Makes the backup of a first start. The flag is cleared before the work, so a failed copy is not
// repeated from here; later copies are up to backupEXE.
void OneSQL::onWriteOpened() {
    if (!firstFlg_) return;
    firstFlg_ = false;
    Files& files = Files::instance();
    if (files.exists(dbFileBackup_)) return;
    // A new save is an empty file until its first write, and so is its backup: nothing to copy or sync.
    const auto size = files.size(dbFile_);
    const bool empty = size.ok() && *size.value == 0;
    // Even the empty file matters: start takes an existing backup as the sign that this is no
    // longer a first start.
    if (empty ? files.createEmpty(dbFileBackup_) == FileError::None : backupFiles_.copyOverBackup(connIns_)) {
        log("初回バックアップを作成しました");
    } else {
        BaseClass::logError(kTag, "初回バックアップに失敗しました");
    }
}

void OneSQL::_close() {
    if (openErrFlg_ == kPanelUp) return;
    // Marks a deliberate close, so that reopenWriteAfterFailure does not open the write connection
    // behind the caller's back.
    closed_ = true;
    connIns_.close();
    conn_.close();
    connMaster_.close();
}

// Gives the next write a fresh connection after a failed one. In normal work, with a panel up or
// after _close it changes nothing.
void OneSQL::reopenWriteAfterFailure() {
    if (openErrFlg_ != kOpenOk || closed_) return;
    // SQLite may open a write-protected file read-only although writing was asked for, so an open
    // connection alone does not prove that writes can work.
    const bool readOnly = connIns_.isOpen() && connIns_.isReadOnly();
    if (!writeFailing_ && !readOnly) return;
    log(readOnly ? "セーブが読み取り専用で開いているため、書き込み接続を開き直します"
                 : "前回の書き込みに失敗したため、書き込み接続を開き直します");
    // The save exists by now: a vanished file must not come back as an empty new game.
    if (!connIns_.open(dbFile_, Mode::ReadWrite))
        BaseClass::logWarning(kTag, "書き込み接続を開き直せません: " + connIns_.errorMessage());
}

// Every connection to the save is closed before the backup takes its place.
bool OneSQL::replaceSaveWithBackup() {
    // The backup is tested before anything is closed: if it cannot be read, the save and its
    // connections stay as they were.
    if (!backupFiles_.backupReads()) return false;
    closeSaveConnections();
    return backupFiles_.putBackupInPlace();
}

void OneSQL::closeSaveConnections() {
    connIns_.close();
    conn_.close();
}

// Replaces the backup only with a save that has changed, reads as sound and has not lost the
// install keys the backup still has; otherwise the older copy is worth more and stays.
// `backUpupdFlg_` is cleared only after a successful copy, so a failed or refused one is tried
// again at the next call.
bool OneSQL::backupEXE() {
    if (openErrFlg_ != kOpenOk) {
        log("エラー表示中のためバックアップしません");
        return false;
    }
    if (!backUpupdFlg_) {
        log("変更がないためバックアップしません");
        return false;
    }
    // After _close the connection is opened for this copy alone and closed again below. ReadWrite
    // creates no file, so a missing save fails here and does not become an empty one.
    const bool wasOpen = connIns_.isOpen();
    if (!wasOpen && !connIns_.open(dbFile_, Mode::ReadWrite)) {
        BaseClass::logError(kTag, "バックアップのためにセーブを開けません: " + connIns_.errorMessage());
        return false;
    }
    bool copied = false;
    if (!connIns_.probe()) {
        BaseClass::logError(kTag, "セーブデータの検査に失敗したため、バックアップを上書きしません");
    } else if (!backupFiles_.holdsSave(connIns_) && backupFiles_.fileHoldsSave(dbFileBackup_)) {
        BaseClass::logError(kTag, "セーブにインストール情報がなく、バックアップにはセーブがあるため、"
                                  "バックアップを上書きしません");
    } else {
        copied = backupFiles_.copyOverBackup(connIns_);
    }
    if (!wasOpen) connIns_.close();
    if (copied) {
        backUpupdFlg_ = false;
        log("バックアップしました");
    } else {
        BaseClass::logError(kTag, "バックアップに失敗しました。次回もう一度試します");
    }
    return copied;
}

// Runs from the button of the unreadable-save panel. `backFlg_` lets only the first press through,
// since a second restore would close the connections and replace the file again. `openErrFlg_`
// remains kPanelUp, so statements and flushes keep refusing even after a successful restore.
void OneSQL::_backup() {
    if (backFlg_) return;
    backFlg_ = true;
    const bool restored = replaceSaveWithBackup();
    // The panel stays up whatever happens; the connections are reopened on the file now in place.
    connIns_.open(dbFile_, Mode::ReadWrite);
    conn_.open(dbFile_, Mode::ReadOnly);
    if (!restored) {
        dispErrPop(Texts::kRestoreFailed);
        return;
    }
    backUpupdFlg_ = false;
    dispErrPop(Texts::kRestoreDone);
}

// Shows a blocking panel. Besides statements, flushes and backups, kPanelUp also makes _open and
// _close return at once, so the connections stay as they are beneath the panel. Without a label
// there is no button, and the action is dropped.
void OneSQL::dispErrPop(const std::string& message, const std::string& buttonLabel,
                        std::function<void()> action) {
    openErrFlg_ = kPanelUp;
    BaseClass::logError(kTag, "エラーパネル: " + message);
    panel_.show(message, buttonLabel, buttonLabel.empty() ? std::function<void()>() : std::move(action));
}

std::string OneSQL::backupTimeText() const {
    return Files::instance().exists(dbFileBackup_) ? fileDateToString(dbFileBackup_) : std::string("不明");
}

// Unlike dispErrPop this leaves `openErrFlg_` alone, so later flushes are still attempted.
// `writeFailing_` makes the next write reopen its connection and keeps further failures of the
// same streak down to a log line.
void OneSQL::writeFailed(const std::string& detail) {
    BaseClass::logError(kTag, "書き込みに失敗しました。値はメモリに残し、次のセーブで再試行します: " + detail);
    if (writeFailing_) return;
    writeFailing_ = true;
    // The player may go on: nothing is lost while the values stay in memory, and the next save point
    // writes them. The panel shows once per streak of failures.
    BaseClass::logError(kTag, "エラーパネル: 書き込み失敗");
    panel_.show(Texts::writeFailed(freeSpaceText()), Texts::kCloseLabel, [this] { panel_.hide(); });
}

void OneSQL::writeSucceeded() {
    if (!writeFailing_) return;
    writeFailing_ = false;
    log("書き込みが再開しました");
    // A panel from dispErrPop comes with kPanelUp and therefore stays; only the write-failure
    // panel is taken down here.
    if (openErrFlg_ == kOpenOk && panel_.isShown()) panel_.hide();
}

std::string OneSQL::freeSpaceText() const {
    return utilities::MyUtil::numberFormat(static_cast<double>(getSpaceSize()));
}

bool OneSQL::hasTable(const std::string& table) const {
    return conn_.hasTable(table);
}

// Null tells the caller not to run anything, and the reason has been dealt with by then: silence
// while a panel is up, a warning for a closed connection, reportSqlError for a statement that does
// not compile.
std::unique_ptr<platform::SqliteStatement> OneSQL::prepareIn(platform::SqliteConnection& connection,
                                                             const std::string& sql,
                                                             const std::vector<SaveValue>& params) {
    if (openErrFlg_ != kOpenOk) return nullptr;
    lastSql_ = sql;
    if (!connection.isOpen()) {
        BaseClass::logWarning(kTag, "接続が閉じているため実行しません: " + sql);
        return nullptr;
    }
    auto statement = std::make_unique<platform::SqliteStatement>(connection.handle(), sql);
    if (!statement->ok()) {
        reportSqlError(connection, sql, params);
        return nullptr;
    }
    return statement;
}

bool OneSQL::executeIn(platform::SqliteConnection& connection, const std::string& sql,
                       const std::vector<SaveValue>& params) {
    const auto prepared = prepareIn(connection, sql, params);
    if (!prepared) return false;
    SqlResultSet::bind(*prepared, params);
    // The rows are gathered aside and handed to `results_` only after SQLITE_DONE, so a statement
    // that breaks off halfway leaves the earlier result untouched.
    std::vector<SqlRow> rows;
    if (SqlResultSet::readRows(*prepared, rows) != SQLITE_DONE) {
        reportSqlError(connection, sql, params);
        return false;
    }
    results_.replace(std::move(rows));
    return true;
}

void OneSQL::reportSqlError(platform::SqliteConnection& connection, const std::string& sql,
                            const std::vector<SaveValue>& params) {
    // Code and message are read before anything else, because the next call on the connection may
    // overwrite them.
    const int code = connection.errorCode();
    const std::string message = connection.errorMessage();
    const std::string fullText =
        std::string("SQLite ") + sqlite3_errstr(code) + " (" + std::to_string(code) + ")";
    // Storage trouble can pass, so it takes the retry path: SQLITE_FULL lets the game go on. Other
    // errors, such as a syntax error, end in the blocking panel.
    if (isWriteFailure(code)) {
        writeFailed(sql + " / " + message);
        return;
    }
    const std::string paramText = params.empty() ? std::string("null") : errArrString(params);
    BaseClass::logError(kTag, "SQLエラー: " + sql + " / 引数: " + paramText + " / " + std::to_string(code) +
                                  " / " + message + " / " + fullText);
    dispErrPop(Texts::sqlError(sql, paramText, code, message, fullText, isDebug()));
}

bool OneSQL::execute(const std::string& sql, const std::vector<SaveValue>& params) {
    return executeIn(connIns_, sql, params);
}

void OneSQL::selectAction(const std::string& sql, const std::vector<SaveValue>& params) {
    executeIn(conn_, sql, params);
}

void OneSQL::selectActionMaster(const std::string& sql, const std::vector<SaveValue>& params) {
    executeIn(connMaster_, sql, params);
}

std::optional<SqlRow> OneSQL::fetchRow() {
    if (openErrFlg_ != kOpenOk) return std::nullopt;
    return results_.next();
}

uint32_t OneSQL::getResultLength() const {
    return openErrFlg_ != kOpenOk ? 0 : static_cast<uint32_t>(results_.length());
}

std::optional<SaveMap> OneSQL::loadTable(const std::string& table) {
    if (openErrFlg_ != kOpenOk) return std::nullopt;
    // The rows read by the opening check are handed over once, which spares a second read of the
    // save. Later calls for the same table query the database.
    if (table == saveTable_ && saveRows_) {
        std::optional<SaveMap> rows = std::move(saveRows_);
        // A moved-from optional still counts as filled; without the reset a second call would
        // return the emptied map as if it were the table.
        saveRows_.reset();
        return rows;
    }
    lastSql_ = "select * from " + table;
    if (!conn_.isOpen()) {
        BaseClass::logWarning(kTag, "接続が閉じているため実行しません: " + lastSql_);
        return std::nullopt;
    }
    size_t count = 0;
    std::optional<SaveMap> rows = SaveTableRows::decodeAll(conn_, lastSql_, count);
    if (!rows) {
        reportSqlError(conn_, lastSql_, {});
        return std::nullopt;
    }
    results_.countFetched(count);
    return rows;
}

// Runs one generic write. Outside a flush it gets its own transaction, and the backup mark is set
// only after the commit, so a failed write does not make a backup due.
void OneSQL::runWrite(const std::string& sql, const std::vector<SaveValue>& params) {
    if (openErrFlg_ != kOpenOk) return;
    // While a flush is running the statement belongs to its transaction: reopening the connection
    // would cut that off, and SQLite does not nest BEGIN.
    if (!flushFlg_) reopenWriteAfterFailure();
    if (!connIns_.isOpen()) {
        BaseClass::logWarning(kTag, "データベース閉じてます。書き込みません: " + sql);
        return;
    }
    std::optional<platform::SqliteTransaction> transaction;
    if (!flushFlg_) transaction.emplace(connIns_);
    if (!executeIn(connIns_, sql, params)) return;
    if (transaction && !transaction->commit()) {
        reportSqlError(connIns_, "COMMIT", {});
        return;
    }
    backUpupdFlg_ = true;
    writeSucceeded();
}

void OneSQL::insertAction(const std::string& table, const SqlColumns& values) {
    const auto statement = SqlStatementText::insert(table, values);
    runWrite(statement.sql, statement.params);
}

void OneSQL::updateAction(const std::string& table, const SqlColumns& values, const std::string& where,
                          const std::vector<SaveValue>& whereParams) {
    const auto statement = SqlStatementText::update(table, values, where, whereParams);
    runWrite(statement.sql, statement.params);
}

void OneSQL::deleteAction(const std::string& table, const std::string& where,
                          const std::vector<SaveValue>& whereParams) {
    // The condition goes into the statement as SQL text; the values for its placeholders belong in
    // `whereParams`.
    runWrite("DELETE FROM " + table + " WHERE " + where, whereParams);
}

// Writes everything or nothing. The snapshot follows only after the commit, so after a failure the
// same keys still differ from it and the next flush writes them again.
bool OneSQL::flush(SaveMap& data, SaveMap& snapshot, const FlushSql& sql) {
    if (openErrFlg_ != kOpenOk) {
        log("エラー表示中のためセーブしません");
        return false;
    }
    flushFlg_ = true;
    // Clears the flag on every way out, early returns included. Declared ahead of the transaction,
    // it is destroyed after it, so the flag still stands while the transaction ends.
    struct FlushMark {
        bool& flag;
        ~FlushMark() { flag = false; }
    } mark{flushFlg_};

    platform::SqliteTransaction transaction(connIns_);
    if (!transaction.active()) {
        writeFailed("トランザクションを開始できません: " + connIns_.errorMessage());
        return false;
    }
    SaveFlush rows(connIns_, traceFlush_);
    if (!rows.write(data, snapshot, sql)) {
        // With the statements prepared, the failure came from writing and takes the retry path
        // with its panel; otherwise it is only logged.
        if (rows.prepared()) {
            writeFailed(rows.failure());
        } else {
            BaseClass::logError(kTag, rows.failure());
        }
        return false;
    }
    if (!transaction.commit()) {
        writeFailed("確定に失敗したためセーブを取り消します。キー: - (" + connIns_.errorMessage() + ")");
        return false;
    }
    // A flush that found no changes leaves the mark as it is, so it does not cause a new backup
    // copy by itself.
    if (rows.wroteAny()) backUpupdFlg_ = true;
    rows.takeIntoSnapshot();
    writeSucceeded();
    return true;
}

// Carries over table and index definitions, not rows: the CREATE texts are read from the master's
// schema and run on the save. This happens at each start with table names, hence the added IF NOT
// EXISTS.
void OneSQL::copyMasterTables(const std::vector<std::string>& tableNames) {
    auto wanted = [&](const SaveValue& name) {
        for (const auto& table : tableNames) {
            if (name.isText() && *name.getIf<std::string>() == table) return true;
        }
        return false;
    };
    // Only the first match is changed, so the rest of the definition stays as written: "CREATE
    // TABLE a (x)" becomes "CREATE TABLE IF NOT EXISTS a (x)".
    auto replaceFirst = [](std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    std::vector<std::string> tables;
    std::vector<std::string> indices;
    // Indexes that SQLite makes itself for PRIMARY KEY or UNIQUE have no SQL text; they come into
    // being with their table and are left out here.
    platform::SqliteStatement schema(connMaster_.handle(),
                                     "SELECT type, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL");
    while (schema.ok() && schema.step() == SQLITE_ROW) {
        if (!wanted(SaveValue(schema.columnText(1).value_or("")))) continue;
        const std::string type = schema.columnText(0).value_or("");
        const std::string text = schema.columnText(2).value_or("");
        if (type == "table")
            tables.push_back(replaceFirst(text, "CREATE TABLE", "CREATE TABLE IF NOT EXISTS"));
        if (type == "index")
            indices.push_back(replaceFirst(text, "CREATE INDEX", "CREATE INDEX IF NOT EXISTS"));
    }
    // Tables go first because an index needs its table; the two lists make this independent of the
    // order in the schema.
    for (const auto& statement : tables) execute(statement);
    for (const auto& statement : indices) {
        // Goes past execute on purpose of the result: a missing index is only logged, where a
        // failed statement in execute could bring up the blocking panel.
        if (!connIns_.exec(statement)) log("索引を作れませんでした: " + statement);
    }
}

uint64_t OneSQL::getDBSize() const {
    const auto size = Files::instance().size(dbFile_);
    return size.ok() ? *size.value : 0;
}

// An unknown size gives 0, so the write-failure panel then shows 0 bytes free.
uint64_t OneSQL::getSpaceSize() const {
    const auto space = Files::instance().freeSpace(saveFolder());
    return space.ok() ? *space.value : 0;
}

std::string OneSQL::saveFolder() const {
    // "/data/abcDB.db" gives "/data". The path needs a slash: without one the whole path would
    // come back.
    return dbFile_.substr(0, dbFile_.rfind('/'));
}

bool OneSQL::isDebug() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

std::string OneSQL::fileDateToString(const std::string& path) {
    const auto modified = Files::instance().modificationTimeMs(path);
    if (!modified.ok()) return "不明";
    // The file time is in milliseconds, time_t in seconds. Below, tm counts years from 1900 and
    // months from 0, so 124 and 0 read as 2024年1月; the numbers are not padded, so five past nine
    // shows as 9時5分.
    const std::time_t seconds = static_cast<std::time_t>(*modified.value / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) + "月" +
           std::to_string(local.tm_mday) + "日 " + std::to_string(local.tm_hour) + "時" +
           std::to_string(local.tm_min) + "分" + std::to_string(local.tm_sec) + "秒";
}

// The values 5 and 7 give "[0]=5, [1]=7, "; the separator after the last one stays, and an empty
// list gives an empty text.
std::string OneSQL::errArrString(const std::vector<SaveValue>& params) {
    std::string out;
    for (size_t i = 0; i < params.size(); ++i) {
        out += '[';
        out += std::to_string(i);
        out += "]=";
        out += params[i].toText();
        out += ", ";
    }
    return out;
}

void OneSQL::log(const std::string& text) const {
    BaseClass::logInfo(kTag, text);
}

void OneSQL::traceRow(const SqlRow& row) const {
    std::string line;
    for (const auto& [column, value] : row) line += column + "=" + value.toText() + ", ";
    log(line);
}

// prepareIn records the text before it compiles it, so a statement that failed shows up here as
// well.
void OneSQL::traceLastSQL() const {
    log("lastSql: " + lastSql_);
}

}  // namespace tovinka::system
