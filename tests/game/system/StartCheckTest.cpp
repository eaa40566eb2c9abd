#include <gtest/gtest.h>

#include <filesystem>

#include "game/system/SaveValuePrinter.h"
#include "support/SqliteWatch.h"
#include "support/StoreFixture.h"

namespace tovinka::system::testing {
namespace {

namespace fs = std::filesystem;
using tovinka::testing::SqliteWatch;

class StartCheckTest : public StoreFixture {
protected:
    // A save of 300 filler rows and "coins" = 42 with its backup, then "coins" = 43 in the save only.
    void saveAheadOfItsBackup() {
        MySqlLite& store = open();
        store.data["install"] = 1;
        store.data["install_date_label"] = "2024-03-07";
        for (int i = 0; i < 300; ++i) store.data["filler" + std::to_string(i)] = std::string(200, 'a' + i % 26);
        store.data["coins"] = "42";
        ASSERT_TRUE(store.flush());
        ASSERT_TRUE(store.backupEXE());
        store.data["coins"] = "43";
        ASSERT_TRUE(store.flush());
        MySqlLite::disposeAll();
    }

    static std::string scalar(const std::string& file, const std::string& query) {
        sqlite3* db = nullptr;
        std::string out;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
                sqlite3_column_text(st, 0))
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    // Overwrites the first bytes of a page of the file, leaving its header and first page alone.
    static void damagePage(const std::string& path, int page) {
        std::string bytes = readFile(path);
        const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
        ASSERT_GT(page, 1);
        ASSERT_LE(static_cast<size_t>(page) * pageSize, bytes.size());
        bytes.replace((page - 1) * pageSize, 64, std::string(64, '\xff'));
        writeFile(path, bytes);
    }
};

TEST_F(StartCheckTest, EachFileIsCheckedWholeOnlyOncePerStartAndTheLoadWritesNothing) {
    saveAheadOfItsBackup();
    SqliteWatch watch;
    MySqlLite& store = open();
    ASSERT_FALSE(store.oneSQL().isPanelUp());
    EXPECT_EQ(store.data.size(), 303u);
    EXPECT_EQ(store.data["coins"], SaveValue("43"));
    EXPECT_EQ(watch.checks(savePath()), 1);
    // The backup is checked before it is restored or overwritten, not at a start that needs neither.
    EXPECT_EQ(watch.checks(backupPath()), 0);
    EXPECT_EQ(watch.checks(masterPath()), 0);
    EXPECT_EQ(watch.commits(savePath()), 0);
}

TEST_F(StartCheckTest, DamageFoundOnlyByTheWholeCheckStillBringsBackTheBackup) {
    struct Damage {
        const char* name;
        const char* rootOf;  // the schema object whose root page is damaged
    };
    // A read of every row walks the table but never the key's index: only the whole check finds the
    // second damage.
    for (const Damage& damage : {Damage{"the table", "etc_data_tovinka"},
                                 Damage{"the key's index", "sqlite_autoindex_etc_data_tovinka_1"}}) {
        SCOPED_TRACE(damage.name);
        TearDown();
        SetUp();
        saveAheadOfItsBackup();
        const int page = std::stoi(
            scalar(savePath(), std::string("SELECT rootpage FROM sqlite_master WHERE name = '") + damage.rootOf + "'"));
        damagePage(savePath(), page);
        fs::last_write_time(savePath(), fs::last_write_time(backupPath()));

        MySqlLite& store = open();
        EXPECT_FALSE(store.oneSQL().isPanelUp());
        EXPECT_TRUE(store.oneSQL().autoRekabari());
        EXPECT_TRUE(platform::Log::contains("バックアップから自動復旧します"));
        EXPECT_EQ(store.data["coins"], SaveValue("42"));
        EXPECT_EQ(store.data.size(), 303u);
        EXPECT_EQ(scalar(savePath(), "PRAGMA quick_check"), "ok");
    }
}

TEST_F(StartCheckTest, AJournalLeftByAKilledRunIsRolledBackNotTakenForDamage) {
    saveAheadOfItsBackup();
    const std::string sound = readFile(savePath());
    // A run killed in the middle of a large write: the changed pages that did not fit in its cache are
    // already in the file, the originals in the journal beside it.
    const std::string scratch = root_ + "/scratch.db";
    fs::copy_file(savePath(), scratch);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(scratch.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size = 2; BEGIN; UPDATE etc_data_tovinka SET value = upper(value) "
                           "WHERE key LIKE 'filler%'; UPDATE etc_data_tovinka SET value = '99' WHERE key = 'coins'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    fs::copy_file(scratch, savePath(), fs::copy_options::overwrite_existing);
    fs::copy_file(scratch + "-journal", savePath() + "-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_NE(readFile(savePath()), sound) << "the killed write left nothing in the file";

    MySqlLite& store = open();
    EXPECT_FALSE(store.oneSQL().isPanelUp());
    EXPECT_FALSE(store.oneSQL().autoRekabari());
    EXPECT_EQ(store.data["coins"], SaveValue("43"));
    EXPECT_EQ(store.data["filler0"], SaveValue(std::string(200, 'a')));
    EXPECT_EQ(store.data.size(), 303u);
}

TEST_F(StartCheckTest, ANewSaveIsMadeWithItsFirstValuesInOneCommitAndALaterStartWritesNothing) {
    SqliteWatch watch;
    MySqlLite& store = open();
    ASSERT_FALSE(store.oneSQL().isPanelUp());
    EXPECT_EQ(watch.commits(savePath()), 0);
    // Its backup is the new database as it was before the table: an empty file, with nothing to copy.
    EXPECT_EQ(fs::file_size(backupPath()), 0u);
    EXPECT_EQ(watch.commits(backupPath() + "tmp"), 0);
    store.data["ini"] = 1;
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(watch.commits(savePath()), 1);

    watch.clear();
    EXPECT_EQ(restart().data["ini"], SaveValue("1"));
    EXPECT_EQ(watch.commits(savePath()), 0);
}

}  // namespace
}  // namespace tovinka::system::testing
