#include "system/OneSQL.h"

#include <sqlite3.h>

#include <ctime>

#include "platform/device/Device.h"
#include "platform/display/HtmlTextParser.h"
#include "platform/files/Files.h"
#include "platform/lifecycle/Lifecycle.h"
#include "platform/sqlite/SqliteTransaction.h"
#include "system/BaseClass.h"
#include "system/SaveFormat.h"
#include "utilities/MyUtil.h"

namespace tovinka::system {

using platform::FileError;
using platform::Files;
using Mode = platform::SqliteConnection::Mode;

std::unique_ptr<OneSQL> OneSQL::instance_;

namespace {

constexpr const char* kTag = "OneSQL";
constexpr const char* kIdeographicSpace = "\u3000";

constexpr const char* kMasterMissingText = "マスターデータが存在しません";
constexpr const char* kRestoreFailedText = "バックアップデータから復旧できませんでした。";
constexpr const char* kRestoreDoneText =
    "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。";
constexpr const char* kUseBackupLabel = "バックアップデータを使う";
constexpr const char* kStepsOneAndTwo =
    "<br> 【手順その１】<br>アプリを再起動してください。<br>"
    "<br> "
    "【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>"
    "端末の電源を再起動し、アプリを起動してください。<br>";

// The panel reads its text as mark-up: data must not become tags.
std::string htmlEscape(const std::string& text) {
    return platform::HtmlTextParser::escape(text);
}

std::string masterOpenErrorText() {
    return std::string("<br> エラーコード：") + "3" + kIdeographicSpace +
           "マスターデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + kStepsOneAndTwo;
}

// The text bound for a parameter: null and unset as SQL NULL, lists in their stored text form.
void bindParam(platform::SqliteStatement& statement, int index, const SaveValue& value) {
    if (value.isNullOrUnset()) {
        statement.bindNull(index);
        return;
    }
    SaveValue copy = value;
    statement.bindText(index, SaveFormat::encode(copy).csv);
}

// Windows builds create the master database themselves instead of requiring it in the install folder.
bool onWindows() {
    return platform::Device::instance().osText().find("Windows") != std::string::npos;
}

// A full disk, a failing device, or a folder or file that became read-only.
bool isWriteFailure(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
           primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

constexpr const char* kCloseLabel = "閉じる";

}  // namespace

OneSQL& OneSQL::getInstance(const std::string& appPrefix, const std::vector<std::string>& tableNames,
                            const std::string& externalFolder) {
    if (!instance_) {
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

OneSQL::OneSQL(const std::string& appPrefix, const std::string& externalFolder) {
    const Files& files = Files::instance();
    const bool external = !externalFolder.empty() &&
                          platform::Device::instance().manufacturer().find("Android") != std::string::npos;
    dbFile_ = external ? externalFolder + "/" + appPrefix + "DB.db" : files.storagePath(appPrefix + "DB.db");
    dbFileTmp_ = dbFile_ + "tmp";
    dbFileBackup_ = files.storagePath(appPrefix + "DB_BACKUP.db");
    dbMster_ = files.installPath(appPrefix + "DB_Master.db");
    saveTable_ = "etc_data_" + appPrefix;
}

OneSQL::~OneSQL() = default;

// What a killed run leaves behind: the files written beside the save and the backup before they are
// put in place (".part-" and six letters), the backup's staging copy and the received save, with their
// journals. Nothing uses them at start; the save and the backup themselves are never touched.
void OneSQL::removeLeftovers() {
    Files& files = Files::instance();
    auto isLeftover = [&](const std::string& folder, const std::string& name) {
        for (const std::string& own : {dbFile_, dbFileBackup_}) {
            if (own.substr(0, own.rfind('/')) != folder) continue;
            const std::string base = own.substr(own.rfind('/') + 1);
            const std::string part = base + ".part-";
            if (name.size() == part.size() + 6 && name.compare(0, part.size(), part) == 0) return true;
            if (name == base + "tmp" || name == base + "tmp-journal") return true;
        }
        return false;
    };
    std::vector<std::string> folders = {saveFolder()};
    if (files.storageDir() != saveFolder()) folders.push_back(files.storageDir());
    for (const auto& folder : folders) {
        for (const auto& name : files.listFolder(folder)) {
            if (!isLeftover(folder, name)) continue;
            const std::string path = folder + "/" + name;
            if (files.remove(path) == FileError::None) log("前回の残りファイルを削除しました: " + path);
        }
    }
}

void OneSQL::start(const std::vector<std::string>& tableNames) {
    Files& files = Files::instance();
    removeLeftovers();
    firstFlg_ = !files.exists(dbFileBackup_);
    if (saveFolder() != files.storageDir() && !files.exists(dbFile_) && !firstFlg_) {
        dispErrPop(
            "SDカードにデータが存在していませんが、本体にバックアップデータが存在します。<br>"
            "バックアップデータを使用する場合はボタンを押してください<br>バックアップファイルの最終更新日時" +
                fileDateToString(dbFileBackup_),
            "バックアップデータをSDカードにコピー", [this] { backupToSD(); });
        return;
    }

    const auto space = files.freeSpace(saveFolder());
    if (!space.ok()) {
        BaseClass::logWarning(kTag,
                              std::string("空き容量を取得できません: ") + platform::toString(space.error));
    } else if (*space.value < kRequiredFreeBytes) {
        dispErrPop("空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：" +
                   utilities::MyUtil::numberFormat(static_cast<double>(*space.value)) + " byte");
        return;
    }
    if (!files.exists(dbMster_) && !onWindows()) {
        dispErrPop(kMasterMissingText);
        platform::Lifecycle::instance().fail("the master database " + dbMster_ + " is missing", true);
        return;
    }
    _open();
    if (openErrFlg_ != kOpenOk) return;
    if (!tableNames.empty()) copyMasterTables(tableNames);
}

bool OneSQL::openChecked(platform::SqliteConnection& connection, const std::string& path, Mode mode,
                         Check check, std::string* why) {
    if (!connection.open(path, mode)) {
        BaseClass::logError(kTag, "開けません: " + path + " (" + connection.errorMessage() + ")");
        if (why) *why = connection.errorMessage();
        return false;
    }
    // SQLite reads lazily: a file that is no database shows only once something is read.
    const bool sound = check == Check::Whole    ? connection.probe()
                       : check == Check::Schema ? connection.exec("SELECT count(*) FROM sqlite_master")
                                                : true;
    if (!sound) {
        BaseClass::logError(kTag,
                            "読み込み検査に失敗しました: " + path + " (" + connection.errorMessage() + ")");
        if (why) *why = connection.errorMessage();
        connection.close();
        return false;
    }
    return true;
}

bool OneSQL::holdsSave(platform::SqliteConnection& connection) const {
    if (!connection.isOpen()) return false;
    platform::SqliteStatement count(connection.handle(), "SELECT count(*) FROM " + saveTable_ +
                                                   " WHERE key IN ('install', 'install_date_label')");
    return count.ok() && count.step() == SQLITE_ROW && count.columnText(0) == "2";
}

bool OneSQL::fileHoldsSave(const std::string& path) const {
    if (!Files::instance().exists(path)) return false;
    platform::SqliteConnection connection;
    if (!connection.open(path, Mode::ReadOnly)) return false;
    // The whole check only for a file that holds a save at all (a first start's backup does not).
    return holdsSave(connection) && connection.probe();
}

bool OneSQL::saveLostOverGoodBackup() {
    if (holdsSave(connIns_) || !fileHoldsSave(dbFileBackup_)) return false;
    BaseClass::logError(kTag, "セーブデータが無いか、セーブ表またはインストール情報がありません。"
                              "バックアップにはセーブがあるため、壊れたセーブとして扱います: " + dbFile_);
    return true;
}

void OneSQL::_open() {
    if (openErrFlg_ == kPanelUp) return;
    closed_ = false;
    Files& files = Files::instance();

    const bool firstOpening = !connIns_.isOpen() && !conn_.isOpen();
    const bool saveExisted = files.exists(dbFile_);
    if (!connIns_.isOpen()) {
        if (openChecked(connIns_, dbFile_, Mode::ReadWriteCreate, Check::Whole)) {
            onWriteOpened();
        } else {
            openErrFlg_ = kWriteFailed;
        }
    }
    // A missing, empty or foreign save would otherwise open as a new game, and the next backup copy
    // would put that over the player's farm.
    const bool lost = firstOpening && connIns_.isOpen() && saveLostOverGoodBackup();
    if (lost) openErrFlg_ = kReadFailed;
    // The read connection opens the file the write connection has just checked whole: one check per
    // file, and its first read is the load. The master is never queried, so that its schema reads is
    // check enough.
    const Check readCheck = connIns_.isOpen() ? Check::None : Check::Whole;
    if (!lost && !conn_.isOpen() && !openChecked(conn_, dbFile_, Mode::ReadOnly, readCheck))
        openErrFlg_ = kReadFailed;
    std::string masterError;
    if (!connMaster_.isOpen() &&
        !openChecked(connMaster_, dbMster_, onWindows() ? Mode::ReadWriteCreate : Mode::ReadOnly, Check::Schema,
                     &masterError))
        openErrFlg_ = kMasterFailed;

    const int code = openErrFlg_;
    if ((code == kReadFailed || code == kWriteFailed) && !autoRekabari_) {
        autoRekabari_ = true;
        if (files.exists(dbFileBackup_) && (saveExisted || lost)) {
            const auto saveTime = files.modificationTimeMs(dbFile_);
            const auto backupTime = files.modificationTimeMs(dbFileBackup_);
            // A save that was gone cannot hold anything newer than the backup.
            const bool notNewer = !saveExisted ||
                                  (saveTime.ok() && backupTime.ok() && *saveTime.value <= *backupTime.value);
            if (notNewer) {
                BaseClass::logWarning(kTag, "セーブデータを開けないため、バックアップから自動復旧します");
                openErrFlg_ = kOpenOk;
                if (replaceSaveWithBackup()) {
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
        dispErrPop(masterOpenErrorText());
        platform::Lifecycle::instance().fail(
            "the master database " + dbMster_ + " cannot be read (" + masterError + ")", true);
    } else if (code == kReadFailed || code == kWriteFailed) {
        dispErrPop(saveOpenErrorText(code), kUseBackupLabel, [this] { _backup(); });
    }
}

void OneSQL::onWriteOpened() {
    if (!firstFlg_) return;
    firstFlg_ = false;
    if (Files::instance().exists(dbFileBackup_)) return;
    if (copySaveToBackup()) {
        log("初回バックアップを作成しました");
    } else {
        BaseClass::logError(kTag, "初回バックアップに失敗しました");
    }
}

void OneSQL::_close() {
    if (openErrFlg_ == kPanelUp) return;
    closed_ = true;
    connIns_.close();
    conn_.close();
    connMaster_.close();
}

void OneSQL::reopenWriteAfterFailure() {
    if (openErrFlg_ != kOpenOk || closed_) return;
    const bool readOnly = connIns_.isOpen() && connIns_.isReadOnly();
    if (!writeFailing_ && !readOnly) return;
    log(readOnly ? "セーブが読み取り専用で開いているため、書き込み接続を開き直します"
                 : "前回の書き込みに失敗したため、書き込み接続を開き直します");
    // The save exists by now: a vanished file must not come back as an empty new game.
    if (!connIns_.open(dbFile_, Mode::ReadWrite))
        BaseClass::logWarning(kTag, "書き込み接続を開き直せません: " + connIns_.errorMessage());
}

void OneSQL::closeSaveConnections() {
    connIns_.close();
    conn_.close();
}

// The backup is written into a fresh file next to it and then put in place whole, so an interrupted
// copy never leaves a half-written backup behind.
bool OneSQL::copySaveToBackup() {
    Files& files = Files::instance();
    const std::string staging = dbFileBackup_ + "tmp";
    files.remove(staging);
    files.remove(staging + "-journal");
    platform::SqliteConnection destination;
    if (!destination.open(staging, Mode::ReadWriteCreate)) {
        BaseClass::logError(kTag, "バックアップ先を開けません: " + destination.errorMessage());
        return false;
    }
    const bool copied = connIns_.copyTo(destination);
    if (!copied)
        BaseClass::logError(kTag, "バックアップのコピーに失敗しました: " + destination.errorMessage());
    destination.close();
    if (copied && !files.exists(staging)) files.writeBytes(staging, {});
    const FileError placed = copied ? files.copy(staging, dbFileBackup_) : FileError::None;
    files.remove(staging);
    if (placed != FileError::None) {
        BaseClass::logError(kTag, std::string("バックアップを置けません: ") + platform::toString(placed));
    }
    return copied && placed == FileError::None;
}

// Puts the backup in place of the save. Every connection to the save is closed first, and the save's
// journal removed, so that nothing of the replaced file is applied to the restored one.
bool OneSQL::replaceSaveWithBackup() {
    platform::SqliteConnection source;
    if (!source.open(dbFileBackup_, Mode::ReadOnly) || !source.probe()) {
        BaseClass::logError(kTag, "バックアップが読めません: " + source.errorMessage());
        return false;
    }
    source.close();
    Files& files = Files::instance();
    closeSaveConnections();
    files.remove(dbFile_ + "-journal");
    files.remove(dbFile_ + "-wal");
    files.remove(dbFile_ + "-shm");
    const FileError copied = files.copy(dbFileBackup_, dbFile_);
    if (copied != FileError::None) {
        BaseClass::logError(kTag,
                            std::string("バックアップをセーブに戻せません: ") + platform::toString(copied));
        return false;
    }
    return true;
}

bool OneSQL::backupEXE() {
    if (openErrFlg_ != kOpenOk) {
        log("エラー表示中のためバックアップしません");
        return false;
    }
    if (!backUpupdFlg_) {
        log("変更がないためバックアップしません");
        return false;
    }
    const bool wasOpen = connIns_.isOpen();
    if (!wasOpen && !connIns_.open(dbFile_, Mode::ReadWrite)) {
        BaseClass::logError(kTag, "バックアップのためにセーブを開けません: " + connIns_.errorMessage());
        return false;
    }
    bool copied = false;
    if (!connIns_.probe()) {
        BaseClass::logError(kTag, "セーブデータの検査に失敗したため、バックアップを上書きしません");
    } else if (!holdsSave(connIns_) && fileHoldsSave(dbFileBackup_)) {
        BaseClass::logError(kTag, "セーブにインストール情報がなく、バックアップにはセーブがあるため、"
                                  "バックアップを上書きしません");
    } else {
        copied = copySaveToBackup();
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

void OneSQL::_backup() {
    if (backFlg_) return;
    backFlg_ = true;
    const bool restored = replaceSaveWithBackup();
    // The panel stays up whatever happens; the connections are reopened on the file now in place.
    connIns_.open(dbFile_, Mode::ReadWrite);
    conn_.open(dbFile_, Mode::ReadOnly);
    if (!restored) {
        dispErrPop(kRestoreFailedText);
        return;
    }
    backUpupdFlg_ = false;
    dispErrPop(kRestoreDoneText);
}

void OneSQL::dispErrPop(const std::string& message, const std::string& buttonLabel,
                        std::function<void()> action) {
    openErrFlg_ = kPanelUp;
    BaseClass::logError(kTag, "エラーパネル: " + message);
    panel_.show(message, buttonLabel, buttonLabel.empty() ? std::function<void()>() : std::move(action));
}

std::string OneSQL::saveOpenErrorText(int code) const {
    const std::string backupTime =
        Files::instance().exists(dbFileBackup_) ? fileDateToString(dbFileBackup_) : std::string("不明");
    return std::string("<br> エラーコード：") + std::to_string(code) + kIdeographicSpace + "\t" +
           "セーブデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + kStepsOneAndTwo +
           "<br> "
           "【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>"
           "バックアップデータを使用します。<br>" +
           "バックアップデータを使用するボタンを押してください。<br>バックアップは  【" + backupTime +
           "】 までのデータになります。以降のデータは消失します。<br>" +
           "<br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。";
}

void OneSQL::writeFailed(const std::string& detail) {
    BaseClass::logError(kTag, "書き込みに失敗しました。値はメモリに残し、次のセーブで再試行します: " + detail);
    if (writeFailing_) return;
    writeFailing_ = true;
    // The player may go on: nothing is lost while the values stay in memory, and the next save point
    // writes them. The panel shows once per streak of failures.
    BaseClass::logError(kTag, "エラーパネル: 書き込み失敗");
    panel_.show(
        "データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<br>"
        "残容量：" +
            freeSpaceText() + " byte",
        kCloseLabel, [this] { panel_.hide(); });
}

void OneSQL::writeSucceeded() {
    if (!writeFailing_) return;
    writeFailing_ = false;
    log("書き込みが再開しました");
    if (openErrFlg_ == kOpenOk && panel_.isShown()) panel_.hide();
}

std::string OneSQL::freeSpaceText() const {
    return utilities::MyUtil::numberFormat(static_cast<double>(getSpaceSize()));
}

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
    platform::SqliteStatement& statement = *prepared;
    for (size_t i = 0; i < params.size(); ++i) bindParam(statement, static_cast<int>(i + 1), params[i]);

    std::vector<SqlRow> rows;
    for (;;) {
        const int rc = statement.step();
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            reportSqlError(connection, sql, params);
            return false;
        }
        SqlRow row;
        for (int column = 0; column < statement.columnCount(); ++column) {
            const auto text = statement.columnText(column);
            row[statement.columnName(column)] = text ? SaveValue(*text) : SaveValue::null();
        }
        rows.push_back(std::move(row));
    }
    if (!rows.empty()) {
        resultLength_ = rows.size();
        resultRows_ = std::move(rows);
        fetchCnt_ = 0;
    }
    return true;
}

void OneSQL::reportSqlError(platform::SqliteConnection& connection, const std::string& sql,
                            const std::vector<SaveValue>& params) {
    const int code = connection.errorCode();
    const std::string message = connection.errorMessage();
    const std::string fullText =
        std::string("SQLite ") + sqlite3_errstr(code) + " (" + std::to_string(code) + ")";
    if (isWriteFailure(code)) {
        writeFailed(sql + " / " + message);
        return;
    }
    const std::string paramText = params.empty() ? std::string("null") : errArrString(params);
    BaseClass::logError(kTag, "SQLエラー: " + sql + " / 引数: " + paramText + " / " + std::to_string(code) +
                                  " / " + message + " / " + fullText);
    std::string text = "SQLエラー<br>-------------------<br>";
    if (isDebug()) text += htmlEscape(sql) + " <br>-------------------<br>" + "<br>" + htmlEscape(paramText);
    text += "<br>" + std::to_string(code) + "<br>" + htmlEscape(message) + "<br>" + htmlEscape(fullText);
    dispErrPop(text);
}

void OneSQL::execute(const std::string& sql, const std::vector<SaveValue>& params) {
    executeIn(connIns_, sql, params);
}

void OneSQL::selectAction(const std::string& sql, const std::vector<SaveValue>& params) {
    executeIn(conn_, sql, params);
}

void OneSQL::selectActionMaster(const std::string& sql, const std::vector<SaveValue>& params) {
    executeIn(connMaster_, sql, params);
}

std::optional<SqlRow> OneSQL::fetchRow() {
    if (openErrFlg_ != kOpenOk || fetchCnt_ >= resultRows_.size()) return std::nullopt;
    return resultRows_[fetchCnt_++];
}

uint32_t OneSQL::getResultLength() const {
    return openErrFlg_ != kOpenOk ? 0 : static_cast<uint32_t>(resultLength_);
}

bool OneSQL::readTable(const std::string& sql, const RowReader& reader) {
    const auto prepared = prepareIn(conn_, sql, {});
    if (!prepared) return false;
    platform::SqliteStatement& statement = *prepared;
    int key = -1, value = -1, type = -1;
    for (int column = 0; column < statement.columnCount(); ++column) {
        const std::string name = statement.columnName(column);
        if (name == "key") key = column;
        if (name == "value") value = column;
        if (name == "type") type = column;
    }
    auto text = [&](int column) { return column < 0 ? std::nullopt : statement.columnView(column); };
    size_t count = 0;
    for (;;) {
        const int rc = statement.step();
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            reportSqlError(conn_, sql, {});
            return false;
        }
        reader(text(key), text(value), text(type));
        ++count;
    }
    // As after a statement whose rows were all fetched.
    if (count > 0) {
        resultRows_.clear();
        resultLength_ = count;
        fetchCnt_ = 0;
    }
    return true;
}

void OneSQL::runWrite(const std::string& sql, const std::vector<SaveValue>& params) {
    if (openErrFlg_ != kOpenOk) return;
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
    std::string columns;
    std::string slots;
    std::vector<SaveValue> params;
    for (const auto& [column, argument] : values) {
        if (!columns.empty()) {
            columns += ",";
            slots += ",";
        }
        columns += column;
        if (const auto* expression = std::get_if<SqlExpression>(&argument)) {
            slots += expression->text;
        } else {
            slots += "?";
            params.push_back(std::get<SaveValue>(argument));
        }
    }
    runWrite("INSERT INTO " + table + " (" + columns + ") VALUES (" + slots + ")", params);
}

void OneSQL::updateAction(const std::string& table, const SqlColumns& values, const std::string& where,
                          const std::vector<SaveValue>& whereParams) {
    std::string assignments;
    std::vector<SaveValue> params;
    for (const auto& [column, argument] : values) {
        if (!assignments.empty()) assignments += ",";
        if (const auto* expression = std::get_if<SqlExpression>(&argument)) {
            assignments += column + " = " + expression->text;
        } else {
            assignments += column + " = ?";
            params.push_back(std::get<SaveValue>(argument));
        }
    }
    params.insert(params.end(), whereParams.begin(), whereParams.end());
    runWrite("UPDATE " + table + " SET " + assignments + " WHERE " + where, params);
}

void OneSQL::deleteAction(const std::string& table, const std::string& where,
                          const std::vector<SaveValue>& whereParams) {
    runWrite("DELETE FROM " + table + " WHERE " + where, whereParams);
}

bool OneSQL::flush(SaveMap& data, SaveMap& snapshot, const FlushSql& sql) {
    if (openErrFlg_ != kOpenOk) {
        log("エラー表示中のためセーブしません");
        return false;
    }
    platform::SqliteStatement* insert = connIns_.cached(sql.insert);
    platform::SqliteStatement* update = connIns_.cached(sql.update);
    platform::SqliteStatement* remove = connIns_.cached(sql.remove);
    if (!insert || !update || !remove) {
        BaseClass::logError(kTag, "セーブ用の文を準備できません: " + connIns_.errorMessage());
        return false;
    }

    flushFlg_ = true;
    struct FlushMark {
        bool& flag;
        ~FlushMark() { flag = false; }
    } mark{flushFlg_};

    platform::SqliteTransaction transaction(connIns_);
    if (!transaction.active()) {
        writeFailed("トランザクションを開始できません: " + connIns_.errorMessage());
        return false;
    }

    // Parameters are bound in place: the key and the encoded texts outlive the step, and the reset
    // after it lets go of them.
    struct Slots {
        int key;
        int value;
        int type;
    };
    auto slotsOf = [](const platform::SqliteStatement& statement) {
        return Slots{statement.parameterIndex(":key"), statement.parameterIndex(":value"),
                     statement.parameterIndex(":type")};
    };
    const Slots insertSlots = slotsOf(*insert), updateSlots = slotsOf(*update), removeSlots = slotsOf(*remove);
    auto run = [&](platform::SqliteStatement& statement, const Slots& slots, const std::string& key,
                   const SaveFormat::Csv* encoded) {
        statement.bindTextInPlace(slots.key, key);
        if (encoded) {
            statement.bindTextInPlace(slots.value, encoded->csv);
            statement.bindTextInPlace(slots.type, encoded->type);
        }
        const int rc = statement.step();
        statement.reset();
        return rc;
    };
    auto fail = [&](const char* what, const std::string& key) {
        writeFailed(std::string(what) + "に失敗したためセーブを取り消します。キー: " + key + " (" +
                    connIns_.errorMessage() + ")");
        return false;
    };

    // Both maps are ordered by key, so the snapshot is walked alongside `data` instead of searched.
    std::vector<std::pair<SaveMap::iterator, SaveValue>> pending;
    auto last = snapshot.begin();
    for (auto& [key, value] : data) {
        while (last != snapshot.end() && last->first < key) ++last;
        if (last == snapshot.end() || key < last->first) last = snapshot.emplace_hint(last, key, SaveValue::null());
        if (value.isNullOrUnset()) {
            if (run(*remove, removeSlots, key, nullptr) != SQLITE_DONE) return fail("削除", key);
            if (traceFlush_) log("DELETE " + key);
            pending.emplace_back(last, SaveValue::null());
            continue;
        }
        const bool stored = !last->second.isNullOrUnset();
        if (stored && value.looselyEquals(last->second)) continue;
        const SaveFormat::Csv encoded = SaveFormat::encode(value);
        // The table may disagree with the snapshot (a stored SQL NULL reads as nothing stored, a row may
        // have gone): an insert that meets the row becomes an update, an update that finds none an insert.
        int rc = stored ? run(*update, updateSlots, key, &encoded) : run(*insert, insertSlots, key, &encoded);
        bool written = rc == SQLITE_DONE && (!stored || connIns_.changes() == 1);
        if (!written && (stored ? rc == SQLITE_DONE : rc == SQLITE_CONSTRAINT_PRIMARYKEY)) {
            BaseClass::logWarning(kTag, "表とスナップショットが食い違うため書き方を変えます。キー: " + key);
            rc = stored ? run(*insert, insertSlots, key, &encoded) : run(*update, updateSlots, key, &encoded);
            written = rc == SQLITE_DONE && (stored || connIns_.changes() == 1);
        }
        if (!written) return fail(stored ? "更新" : "追加", key);
        if (traceFlush_) {
            log(std::string(stored ? "UPDATE " : "INSERT ") + key + " = " + encoded.csv + " (" +
                encoded.type + ")");
        }
        pending.emplace_back(last, value);
    }
    if (!transaction.commit()) return fail("確定", "-");

    if (!pending.empty()) backUpupdFlg_ = true;
    for (auto& [entry, value] : pending) entry->second = std::move(value);
    writeSucceeded();
    return true;
}

void OneSQL::copyMasterTables(const std::vector<std::string>& tableNames) {
    auto wanted = [&](const SaveValue& name) {
        for (const auto& table : tableNames) {
            if (name.isText() && *name.getIf<std::string>() == table) return true;
        }
        return false;
    };
    auto replaceFirst = [](std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    std::vector<std::string> tables;
    std::vector<std::string> indices;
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
    for (const auto& statement : tables) execute(statement);
    for (const auto& statement : indices) {
        if (!connIns_.exec(statement)) log("索引を作れませんでした: " + statement);
    }
}

uint64_t OneSQL::getDBSize() const {
    const auto size = Files::instance().size(dbFile_);
    return size.ok() ? *size.value : 0;
}

uint64_t OneSQL::getSpaceSize() const {
    const auto space = Files::instance().freeSpace(saveFolder());
    return space.ok() ? *space.value : 0;
}

std::string OneSQL::saveFolder() const {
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
    const std::time_t seconds = static_cast<std::time_t>(*modified.value / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) + "月" +
           std::to_string(local.tm_mday) + "日 " + std::to_string(local.tm_hour) + "時" +
           std::to_string(local.tm_min) + "分" + std::to_string(local.tm_sec) + "秒";
}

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

void OneSQL::traceLastSQL() const {
    log("lastSql: " + lastSql_);
}

}  // namespace tovinka::system
