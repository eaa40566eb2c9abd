#include "system/SaveBackupFiles.h"

#include <sqlite3.h>

#include "platform/files/Files.h"
#include "system/BaseClass.h"
#include "system/SaveTableRows.h"

namespace tovinka::system {

namespace {
constexpr const char* kTag = "OneSQL";
using Mode = platform::SqliteConnection::Mode;
}  // namespace

bool SaveBackupFiles::holdsSave(platform::SqliteConnection& connection) const {
    if (!connection.isOpen()) return false;
    std::string keys;
    for (std::string_view key : SaveTableRows::INSTALL_KEYS)
        keys += (keys.empty() ? "'" : ", '") + std::string(key) + "'";
    platform::SqliteStatement count(connection.handle(),
                                    "SELECT count(*) FROM " + saveTable_ + " WHERE key IN (" + keys + ")");
    return count.ok() && count.step() == SQLITE_ROW &&
           count.columnText(0) == std::to_string(SaveTableRows::INSTALL_KEYS.size());
}

bool SaveBackupFiles::fileHoldsSave(const std::string& path) const {
    if (!platform::Files::instance().exists(path)) return false;
    platform::SqliteConnection connection;
    if (!connection.open(path, Mode::ReadOnly)) return false;
    // The whole check only for a file that holds a save at all (a first start's backup does not).
    return holdsSave(connection) && connection.probe();
}

// The backup is written into a fresh file next to it and then put in place whole.
bool SaveBackupFiles::copyOverBackup(platform::SqliteConnection& save) const {
    platform::Files& files = platform::Files::instance();
    const std::string staging = backupFile_ + "tmp";
    files.remove(staging);
    files.remove(staging + "-journal");
    platform::SqliteConnection destination;
    if (!destination.open(staging, Mode::ReadWriteCreate)) {
        BaseClass::logError(kTag, "バックアップ先を開けません: " + destination.errorMessage());
        return false;
    }
    // The staging file is only ever read back whole; the copy below syncs it and puts it in place in
    // one step, and a killed run's staging file is removed at the next start. Its own journal and
    // syncs would guard nothing.
    destination.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
    const bool copied = save.copyTo(destination);
    if (!copied) BaseClass::logError(kTag, "バックアップのコピーに失敗しました: " + destination.errorMessage());
    destination.close();
    if (copied && !files.exists(staging)) files.writeBytes(staging, {});
    const platform::FileError placed = copied ? files.copy(staging, backupFile_) : platform::FileError::None;
    files.remove(staging);
    if (placed != platform::FileError::None)
        BaseClass::logError(kTag, std::string("バックアップを置けません: ") + platform::toString(placed));
    return copied && placed == platform::FileError::None;
}

bool SaveBackupFiles::backupReads() const {
    platform::SqliteConnection source;
    if (!source.open(backupFile_, Mode::ReadOnly) || !source.probe()) {
        BaseClass::logError(kTag, "バックアップが読めません: " + source.errorMessage());
        return false;
    }
    return true;
}

bool SaveBackupFiles::putBackupInPlace() const {
    platform::Files& files = platform::Files::instance();
    files.remove(saveFile_ + "-journal");
    files.remove(saveFile_ + "-wal");
    files.remove(saveFile_ + "-shm");
    const platform::FileError copied = files.copy(backupFile_, saveFile_);
    if (copied != platform::FileError::None) {
        BaseClass::logError(kTag, std::string("バックアップをセーブに戻せません: ") + platform::toString(copied));
        return false;
    }
    return true;
}

}  // namespace tovinka::system
