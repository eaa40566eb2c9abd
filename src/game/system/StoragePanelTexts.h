#pragma once

#include <string>

namespace tovinka::system {

// The texts of the storage error panels and their buttons, in the panel's mark-up ("<br>" for a line
// break). Values from outside (statements, engine messages) are escaped so they never become tags.
class StoragePanelTexts {
public:
    static constexpr const char* kUseBackupLabel = "バックアップデータを使う";
    static constexpr const char* kCopyToSdLabel = "バックアップデータをSDカードにコピー";
    static constexpr const char* kCloseLabel = "閉じる";
    static constexpr const char* kMasterMissing = "マスターデータが存在しません";
    static constexpr const char* kRestoreFailed = "バックアップデータから復旧できませんでした。";
    static constexpr const char* kRestoreDone =
        "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。";

    // `freeBytes` grouped by three ("50,000,000").
    static std::string freeSpaceShort(const std::string& freeBytes);
    static std::string writeFailed(const std::string& freeBytes);
    static std::string masterUnreadable();
    // `code` 1 or 2; `backupTime` the backup's modification time as panel text.
    static std::string saveUnreadable(int code, const std::string& backupTime);
    static std::string externalSaveMissing(const std::string& backupTime);
    // The statement and its parameters are shown only when `withStatement` (builds with a developer log).
    static std::string sqlError(const std::string& sql, const std::string& paramText, int code,
                                const std::string& message, const std::string& fullText, bool withStatement);
};

}  // namespace tovinka::system
