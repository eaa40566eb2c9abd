#pragma once

#include <string>

#include "platform/sqlite/SqliteConnection.h"

namespace tovinka::system {

// The save database and its backup as files: whether a database holds a save at all, the copy of the
// save over the backup and the backup put back in place of the save. Each file appears whole or not at
// all; an interrupted copy never leaves half a file behind.
class SaveBackupFiles {
public:
    SaveBackupFiles(std::string saveFile, std::string backupFile, std::string saveTable)
        : saveFile_(std::move(saveFile)), backupFile_(std::move(backupFile)), saveTable_(std::move(saveTable)) {}

    // Whether the connection's database holds the save table with the install keys.
    bool holdsSave(platform::SqliteConnection& connection) const;
    // The same for a file, opened read-only, that also reads as sound.
    bool fileHoldsSave(const std::string& path) const;
    // Copies the save, read through its open connection, over the backup.
    bool copyOverBackup(platform::SqliteConnection& save) const;
    // Whether the backup reads as sound, as it must before it is put in place.
    bool backupReads() const;
    // Puts the backup in place of the save, whose connections must all be closed; the save's journal
    // goes first, so that nothing of the replaced file is applied to the restored one.
    bool putBackupInPlace() const;

private:
    std::string saveFile_;
    std::string backupFile_;
    std::string saveTable_;
};

}  // namespace tovinka::system
