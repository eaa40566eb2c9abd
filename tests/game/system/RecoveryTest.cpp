/*
 * Checks what a start does with a damaged, missing or foreign save, backup or master database, and
 * when a backup may be overwritten. A typical test writes a save and its backup, closes the store,
 * changes the files or their times, and opens the store again. The start then either restores the
 * backup by itself or puts up a panel, whose button, where it has one, leaves the restore to the
 * player. An unusable save that is newer than the backup leads to the panel. Several tests also
 * check that a store with a panel up refuses to flush and back up.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/system/SaveValuePrinter.h"
#include "platform/device/Device.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "support/StoreFixture.h"

namespace tovinka::system::testing {
namespace {

namespace fs = std::filesystem;

const std::string kSaveErrorStart = "<br> エラーコード：";
// This text asks for a restart, and the tests look at the restored data only after one.
const std::string kRestoreDone =
    "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。";

class RecoveryTest : public StoreFixture {
protected:
    // A run that saves `value` under "coins" and backs it up, as a scene change does.
    void saveAndBackUp(const std::string& value) {
        // Reuses a store the test has already filled, and opens one only when none exists.
        MySqlLite& store = MySqlLite::getInstance() ? *MySqlLite::getInstance() : open();
        store.data["coins"] = value;
        // The backup copies what is in the file, so the value has to be flushed before it.
        ASSERT_TRUE(store.flush());
        ASSERT_TRUE(store.backupEXE());
        MySqlLite::disposeAll();
    }

    // Makes the save older (negative) or newer than the backup by the seconds.
    void ageSaveAgainstBackup(int seconds) {
        // Counts from the backup's own time, not from now: 0 makes both equal, so the backup is
        // not older, and 10 makes the save newer.
        fs::last_write_time(savePath(), fs::last_write_time(backupPath()) + std::chrono::seconds(seconds));
    }

    void tapPanelButton(OneSQL& layer) {
        ASSERT_TRUE(layer.panel().button());
        platform::MouseEvent click(platform::MouseEvent::CLICK, 150, 900);
        // The event goes straight to the button object, so it also reaches a button that is no
        // longer visible.
        layer.panel().button()->dispatchEvent(click);
    }
};

TEST_F(RecoveryTest, FirstStartBacksUpTheNewEmptyDatabase) {
    MySqlLite& store = open();
    ASSERT_TRUE(fs::exists(backupPath()));
    EXPECT_FALSE(row(backupPath(), "anything").has_value());
    sqlite3* db = nullptr;
    // Read-only and without the create flag, so a missing backup fails here instead of being made
    // by the check.
    ASSERT_EQ(sqlite3_open_v2(backupPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA quick_check", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_FALSE(store.oneSQL().backUpupdFlg());
}

TEST_F(RecoveryTest, AStartWithASaveButNoBackupBacksUpThatSave) {
    saveAndBackUp("10");
    fs::remove(backupPath());
    open();
    EXPECT_EQ(row(backupPath(), "coins")->first, "10");
}

TEST_F(RecoveryTest, TheBackupIsCopiedOnlyAfterWrites) {
    MySqlLite& store = open();
    // The start has just made a backup and nothing was written since, so there is nothing to copy.
    EXPECT_FALSE(store.backupEXE());
    EXPECT_TRUE(platform::Log::contains("変更がないためバックアップしません"));
    store.data["coins"] = 5;
    store.flush();
    EXPECT_FALSE(row(backupPath(), "coins").has_value());
    EXPECT_TRUE(store.backupEXE());
    EXPECT_EQ(row(backupPath(), "coins")->first, "5");
    // The copy above took in the last write, so a second call copies nothing until the next one.
    EXPECT_FALSE(store.backupEXE());

    // After _close the copy still opens the save for itself and closes it again.
    store.data["coins"] = 6;
    store.flush();
    store._close();
    EXPECT_TRUE(store.backupEXE());
    EXPECT_EQ(row(backupPath(), "coins")->first, "6");
    EXPECT_FALSE(store.oneSQL().isWriteOpen());
}

TEST_F(RecoveryTest, AnUnreadableSaveIsRestoredOnceFromABackupThatIsNotOlder) {
    struct Damage {
        const char* name;
        std::function<void(const std::string&)> apply;
    };
    const std::vector<Damage> damages = {
        {"garbage", [](const std::string& path) { writeFile(path, std::string(5000, '\x5a')); }},
        {"truncated", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }},
        {"broken header",
         [](const std::string& path) {
             std::string bytes = readFile(path);
             // An SQLite file starts with a 16-byte header string. This text is also 16 bytes
             // long, so the rest of the file stays in place.
             bytes.replace(0, 16, "not a database!!");
             writeFile(path, bytes);
         }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Gives each damage its own fresh fixture, since the loop runs inside one test.
        TearDown();
        SetUp();
        MySqlLite& first = open();
        // 300 values of 200 characters make about 60,000 bytes, so cutting the file in half loses
        // real content and not just the tail of one page. Together with coins they make the 301
        // entries checked below.
        for (int i = 0; i < 300; ++i)
            first.data["filler" + std::to_string(i)] = std::string(200, 'a' + i % 26);
        saveAndBackUp("42");
        damage.apply(savePath());
        ageSaveAgainstBackup(0);

        MySqlLite& store = open();
        EXPECT_FALSE(store.oneSQL().isPanelUp());
        EXPECT_TRUE(store.oneSQL().autoRekabari());
        EXPECT_EQ(store.data["coins"], SaveValue("42"));
        EXPECT_EQ(store.data.size(), 301u);
        EXPECT_TRUE(platform::Log::contains("バックアップから自動復旧します"));
        store.data["coins"] = 43;
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(restart().data["coins"], SaveValue("43"));
    }
}

TEST_F(RecoveryTest, AMissingEmptyOrForeignSaveIsRecoveredFromABackupHoldingASave) {
    struct Shape {
        const char* name;
        std::function<void(const std::string&)> apply;
        int secondsNewer;  // the damaged save against the backup
        bool silent;       // restored without a panel
    };
    // Equal times or no file at all lead to a silent restore; ten seconds newer leads to the
    // panel, even for the same zero-length file. The last shape deletes both install and
    // install_date_label, leaving a readable table that no longer counts as a save.
    const std::vector<Shape> shapes = {
        {"deleted", [](const std::string& path) { fs::remove(path); }, 0, true},
        {"zero length", [](const std::string& path) { writeFile(path, ""); }, 0, true},
        {"zero length, newer", [](const std::string& path) { writeFile(path, ""); }, 10, false},
        {"foreign database",
         [](const std::string& path) {
             fs::remove(path);
             sql(path, "CREATE TABLE other (x); INSERT INTO other VALUES (1)");
         },
         10, false},
        {"table without install keys",
         [](const std::string& path) { sql(path, "DELETE FROM etc_data_tovinka WHERE key LIKE 'install%'"); },
         10, false},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        TearDown();
        SetUp();
        MySqlLite& first = open();
        // The install keys make the backup count as holding a save; without them a new game would
        // start.
        first.data["install"] = 1;
        first.data["install_date_label"] = "2024-03-07";
        saveAndBackUp("42");
        const std::string backupBefore = readFile(backupPath());
        shape.apply(savePath());
        // A deleted save has no time to set, and last_write_time would throw for it.
        if (fs::exists(savePath())) ageSaveAgainstBackup(shape.secondsNewer);

        MySqlLite& store = open();
        if (shape.silent) {
            EXPECT_FALSE(store.oneSQL().isPanelUp());
            EXPECT_EQ(store.data["coins"], SaveValue("42"));
            EXPECT_TRUE(platform::Log::contains("壊れたセーブとして扱います"));
        } else {
            ASSERT_TRUE(store.oneSQL().isPanelUp());
            EXPECT_EQ(store.oneSQL().panel().buttonLabel(), "バックアップデータを使う");
            EXPECT_TRUE(store.data.empty());
            // Writing under the panel must not turn the empty data into a save and then into the
            // backup.
            store.data["install"] = 1;
            EXPECT_FALSE(store.flush());
            EXPECT_FALSE(store.backupEXE());
            EXPECT_EQ(readFile(backupPath()), backupBefore);
            tapPanelButton(store.oneSQL());
            EXPECT_EQ(store.oneSQL().panel().message(), kRestoreDone);
            EXPECT_EQ(restart().data["coins"], SaveValue("42"));
        }
        EXPECT_EQ(row(backupPath(), "coins")->first, "42");
    }
}

TEST_F(RecoveryTest, ABackupHoldingASaveIsNeverReplacedByOneWithoutInstallKeys) {
    MySqlLite& store = open();
    store.data["install"] = 1;
    store.data["install_date_label"] = "2024-03-07";
    saveAndBackUp("42");
    MySqlLite& again = open();
    // With a null install key the save is still readable but no longer counts as one, so it may
    // not replace the backup.
    again.data["install"] = SaveValue::null();
    again.data["coins"] = 7;
    ASSERT_TRUE(again.flush());
    EXPECT_FALSE(again.backupEXE());
    EXPECT_TRUE(platform::Log::contains("バックアップを上書きしません"));
    EXPECT_EQ(row(backupPath(), "coins")->first, "42");
    // A refused backup leaves the write pending, so a later call can still try.
    EXPECT_TRUE(again.oneSQL().backUpupdFlg());
}

TEST_F(RecoveryTest, ANewStartWithoutBackupOrWithAnEmptyBackupStartsAFreshGame) {
    MySqlLite& store = open();
    EXPECT_FALSE(store.oneSQL().isPanelUp());
    store.data["coins"] = 1;
    ASSERT_TRUE(store.flush());
    MySqlLite::disposeAll();
    // Only the backup from the first start remains, made before coins was written and without
    // install keys.
    fs::remove(savePath());
    EXPECT_FALSE(restart().oneSQL().isPanelUp()) << "a backup without install keys holds no save";
}

TEST_F(RecoveryTest, AStartRemovesTheTemporaryFilesOfAKilledRunAndNothingElse) {
    saveAndBackUp("42");
    // Temporary names end in dbtmp, with or without a journal, or in part- and six characters. The
    // kept names miss this by a wrong suffix length, an empty suffix or another file's name.
    const std::vector<std::string> leftovers = {
        "tovinkaDB_BACKUP.db.part-a1B2c3", "tovinkaDB.db.part-XyZ123", "tovinkaDB_BACKUP.dbtmp",
        "tovinkaDB_BACKUP.dbtmp-journal", "tovinkaDB.dbtmp", "tovinkaDB.dbtmp-journal"};
    const std::vector<std::string> kept = {"tovinkaDB_BACKUP.db.part-toolong1", "tovinkaDB.db.part-",
                                           "notes.txt", "other.dbtmp", "tovinkaDB_Master.db.part-abcdef"};
    for (const auto& name : leftovers) writeFile(storage_ + "/" + name, "stale");
    for (const auto& name : kept) writeFile(storage_ + "/" + name, "mine");
    MySqlLite& store = open();
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(storage_ + "/" + name)) << name;
    for (const auto& name : kept) EXPECT_EQ(readFile(storage_ + "/" + name), "mine") << name;
    EXPECT_EQ(store.data["coins"], SaveValue("42"));
    EXPECT_EQ(row(backupPath(), "coins")->first, "42");
}

TEST_F(RecoveryTest, ANewerUnreadableSaveShowsTheSavePanelAndTouchesNothing) {
    saveAndBackUp("42");
    writeFile(savePath(), "garbage that is newer than the backup");
    // Newer than the backup, so the start may not replace it by itself.
    ageSaveAgainstBackup(10);
    const std::string backupBefore = readFile(backupPath());

    MySqlLite& store = open();
    OneSQL& layer = store.oneSQL();
    EXPECT_TRUE(layer.isPanelUp());
    EXPECT_TRUE(store.data.empty());
    const std::string& text = layer.panel().message();
    EXPECT_EQ(text.rfind(kSaveErrorStart + "1\u3000\tセーブデータの読み込みに失敗しました。<br>", 0), 0u)
        << text;
    EXPECT_NE(text.find("<br> 【手順その１】<br>アプリを再起動してください。<br>"), std::string::npos);
    EXPECT_NE(text.find("<br> 【手順その3】<br>"), std::string::npos);
    EXPECT_NE(text.find("バックアップは  【" + OneSQL::fileDateToString(backupPath()) +
                        "】 までのデータになります。"),
              std::string::npos);
    EXPECT_EQ(layer.panel().buttonLabel(), "バックアップデータを使う");

    // A store behind its panel takes values in memory but writes nothing, and queries give no
    // rows.
    store.data["coins"] = 1;
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.backupEXE());
    EXPECT_EQ(store.getResultLength(), 0u);
    EXPECT_FALSE(store.fetchRow().has_value());
    EXPECT_EQ(readFile(savePath()), "garbage that is newer than the backup");
    EXPECT_EQ(readFile(backupPath()), backupBefore);
}

TEST_F(RecoveryTest, ThePlayersRestoreBringsBackTheBackupAtTheNextStart) {
    saveAndBackUp("42");
    writeFile(savePath(), "garbage");
    ageSaveAgainstBackup(10);
    MySqlLite& store = open();
    tapPanelButton(store.oneSQL());
    EXPECT_EQ(store.oneSQL().panel().message(), kRestoreDone);
    EXPECT_FALSE(store.oneSQL().panel().hasButton());
    EXPECT_FALSE(store.oneSQL().backUpupdFlg());
    // The panel stays until the restart; a second tap does nothing.
    tapPanelButton(store.oneSQL());
    EXPECT_EQ(store.oneSQL().panel().message(), kRestoreDone);

    MySqlLite& again = restart();
    EXPECT_FALSE(again.oneSQL().isPanelUp());
    EXPECT_EQ(again.data["coins"], SaveValue("42"));
}

TEST_F(RecoveryTest, AnUnreadableBackupIsNeitherRestoredNorCopiedOverTheSave) {
    saveAndBackUp("42");
    writeFile(savePath(), "damaged save");
    writeFile(backupPath(), "damaged backup");
    // Equal times let the start try the automatic restore. It fails on the damaged backup, so
    // autoRekabari is set and the panel is up as well, with the save's bytes left as they were.
    ageSaveAgainstBackup(0);

    MySqlLite& store = open();
    OneSQL& layer = store.oneSQL();
    EXPECT_TRUE(layer.autoRekabari());
    EXPECT_TRUE(layer.isPanelUp());
    EXPECT_TRUE(layer.panel().hasButton());
    EXPECT_EQ(readFile(savePath()), "damaged save");

    tapPanelButton(layer);
    EXPECT_EQ(layer.panel().message(), "バックアップデータから復旧できませんでした。");
    EXPECT_EQ(readFile(savePath()), "damaged save");
}

TEST_F(RecoveryTest, ADamagedLiveSaveIsNotCopiedOverTheBackup) {
    MySqlLite& store = open();
    store.data["coins"] = 7;
    store.flush();
    ASSERT_TRUE(store.backupEXE());
    store.data["coins"] = 8;
    store.flush();
    const std::string backupBefore = readFile(backupPath());
    // Overwrites the file under the open store. The check before the copy has to find this, or
    // zeros would replace the last readable backup.
    writeFile(savePath(), std::string(8192, '\0'));

    EXPECT_FALSE(store.backupEXE());
    EXPECT_TRUE(platform::Log::contains("セーブデータの検査に失敗したため、バックアップを上書きしません"));
    EXPECT_EQ(readFile(backupPath()), backupBefore);
    EXPECT_TRUE(store.oneSQL().backUpupdFlg());
}

TEST_F(RecoveryTest, TooLittleFreeSpaceStopsTheStart) {
    // One byte below the 50 MB the panel asks for. The second half sets exactly kRequiredFreeBytes
    // and starts, so the limit itself is enough.
    platform::Files::instance().setFreeSpaceOverride(49'999'999);
    MySqlLite& store = open();
    EXPECT_EQ(store.oneSQL().panel().message(),
              "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：49,999,999 byte");
    EXPECT_FALSE(store.oneSQL().panel().hasButton());
    // The start stops before it creates a save file.
    EXPECT_FALSE(fs::exists(savePath()));
    store.data["ini"] = 1;
    EXPECT_FALSE(store.flush());

    TearDown();
    SetUp();
    platform::Files::instance().setFreeSpaceOverride(OneSQL::kRequiredFreeBytes);
    EXPECT_FALSE(open().oneSQL().isPanelUp());
}

TEST_F(RecoveryTest, TheMasterDatabaseMustBePresentAndReadable) {
    fs::remove(masterPath());
    MySqlLite& store = open();
    EXPECT_EQ(store.oneSQL().panel().message(), "マスターデータが存在しません");
    EXPECT_FALSE(fs::exists(savePath()));

    writeFile(masterPath(), "not sqlite at all, not sqlite at all, not sqlite at all, not sqlite at all");
    // Both files are damaged, yet the panel reports the master database, and without a button,
    // since a backup of the save would not mend it.
    writeFile(savePath(), "damaged too");
    MySqlLite& again = restart();
    EXPECT_EQ(
        again.oneSQL().panel().message(),
        "<br> "
        "エラーコード：3\u3000マスターデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>"
        "<br> 【手順その１】<br>アプリを再起動してください。<br>"
        "<br> "
        "【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>端末の電源を再起動し、アプリを"
        "起動してください。<br>");
    EXPECT_FALSE(again.oneSQL().panel().hasButton());
}

TEST_F(RecoveryTest, OnWindowsTheMasterDatabaseIsCreatedWhenMissing) {
    ASSERT_TRUE(platform::Device::instance().configure("windows"));
    fs::remove(masterPath());
    MySqlLite& store = open();
    // Only the start runs as windows; the write below uses the default device again.
    platform::Device::instance().configure("");
    EXPECT_FALSE(store.oneSQL().isPanelUp()) << store.oneSQL().panel().message();
    EXPECT_TRUE(fs::exists(masterPath()));
    store.data["coins"] = 1;
    EXPECT_TRUE(store.flush());
}

TEST_F(RecoveryTest, AnExternalFolderWithoutItsSaveOffersTheBackup) {
    const std::string external = root_ + "/sd";
    fs::create_directories(external);
    const std::string externalSave = external + "/tovinkaDB.db";
    ASSERT_TRUE(platform::Device::instance().configure("android:13"));
    auto openExternal = [&]() -> MySqlLite& { return *MySqlLite::getLocal("tovinka", {}, external); };

    MySqlLite& first = openExternal();
    EXPECT_EQ(first.oneSQL().getUserDbPath(), externalSave);
    EXPECT_EQ(first.oneSQL().getTmpDbPath(), externalSave + "tmp");
    // The save and its temporary file move to the external folder while the backup stays in the
    // internal storage, which is why it survives the deletion below.
    EXPECT_EQ(first.oneSQL().getBackupDbPath(), backupPath());
    first.data["coins"] = "42";
    ASSERT_TRUE(first.flush());
    ASSERT_TRUE(first.backupEXE());
    MySqlLite::disposeAll();
    fs::remove(externalSave);

    MySqlLite& store = openExternal();
    OneSQL& layer = store.oneSQL();
    EXPECT_EQ(
        layer.panel().message(),
        "SDカードにデータが存在していませんが、本体にバックアップデータが存在します。<br>"
        "バックアップデータを使用する場合はボタンを押してください<br>バックアップファイルの最終更新日時" +
            OneSQL::fileDateToString(backupPath()));
    EXPECT_EQ(layer.panel().buttonLabel(), "バックアップデータをSDカードにコピー");
    EXPECT_TRUE(store.data.empty());
    tapPanelButton(layer);
    EXPECT_EQ(layer.panel().message(), kRestoreDone);

    MySqlLite::disposeAll();
    EXPECT_EQ(openExternal().data["coins"], SaveValue("42"));
    MySqlLite::disposeAll();
    // Elsewhere the folder is not used.
    ASSERT_TRUE(platform::Device::instance().configure(""));
    EXPECT_EQ(openExternal().oneSQL().getUserDbPath(), savePath());
}

TEST_F(RecoveryTest, ALaterPanelReplacesTheEarlierOneAndItsButton) {
    saveAndBackUp("42");
    writeFile(savePath(), "garbage");
    ageSaveAgainstBackup(10);
    MySqlLite& store = open();
    OneSQL& layer = store.oneSQL();
    ASSERT_TRUE(layer.panel().hasButton());
    layer.dispErrPop("second");
    EXPECT_EQ(layer.panel().message(), "second");
    // The old button is hidden, not removed, so the tap below still reaches it. The unchanged save
    // shows that its restore action is gone.
    EXPECT_FALSE(layer.panel().button()->visible());
    tapPanelButton(layer);
    EXPECT_EQ(layer.panel().message(), "second");
    EXPECT_EQ(readFile(savePath()), "garbage");
}

}  // namespace
}  // namespace tovinka::system::testing
