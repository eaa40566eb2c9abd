/*
 * Checks which rows a flush writes, skips or deletes, and what is left when it fails or is
 * refused. The tests change store.data, call flush() and compare the statements that SQLite really
 * ran, taken from an audit table filled by triggers. The store compares its data with a snapshot
 * of what was last written, so only differences become statements, and a failed flush must leave
 * that snapshot alone for the next one to retry. The backup's stale mark is followed too: a flush
 * with changes sets it and backupEXE() clears it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/system/SaveValuePrinter.h"
#include "support/StoreFixture.h"

namespace tovinka::system::testing {
namespace {

// Records every statement that reaches the table, through triggers of its own connection.
class FlushTest : public StoreFixture {
protected:
    MySqlLite& openAudited() {
        // The triggers need the table to exist already. They live in the save file, so they
        // survive a restart, and they run inside the store's own transaction, so a rollback
        // removes their audit rows as well.
        MySqlLite& store = openWritten();
        sql(savePath(),
            "CREATE TABLE IF NOT EXISTS audit (op TEXT, key TEXT);"
            "CREATE TRIGGER IF NOT EXISTS ai AFTER INSERT ON etc_data_tovinka BEGIN "
            "INSERT INTO audit VALUES ('insert', NEW.key); END;"
            "CREATE TRIGGER IF NOT EXISTS au AFTER UPDATE ON etc_data_tovinka BEGIN "
            "INSERT INTO audit VALUES ('update', NEW.key); END;"
            "CREATE TRIGGER IF NOT EXISTS ad AFTER DELETE ON etc_data_tovinka BEGIN "
            "INSERT INTO audit VALUES ('delete', OLD.key); END;");
        return store;
    }

    // The statements run since the last call, as "op key" in order.
    std::vector<std::string> audit() {
        std::vector<std::string> out;
        sqlite3* db = nullptr;
        sqlite3_open(savePath().c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT op || ' ' || key FROM audit ORDER BY rowid", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // Finalized before the close, as sqlite3_close refuses while a statement is open.
        sqlite3_finalize(st);
        sqlite3_exec(db, "DELETE FROM audit", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return out;
    }

    using Ops = std::vector<std::string>;
};

TEST_F(FlushTest, WritesOnlyTheKeysThatChanged) {
    MySqlLite& store = openAudited();
    store.data["a"] = 1;
    store.data["b"] = "x";
    store.data["list"] = SaveList{1, 2};
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(audit(), (Ops{"insert a", "insert b", "insert list"}));

    store.data["a"] = "1";                // loosely equal: no write
    store.data["b"] = "y";                // changed
    store.data["list"] = SaveList{1, 2};  // same content: no write
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(audit(), (Ops{"update b"}));

    // Changes the list inside the store without assigning the key again. It is noticed only
    // because the snapshot holds its own copy and not the same list.
    store.data["list"].getIf<SaveList>()->at(1) = 3;  // one cell changed in place
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(audit(), (Ops{"update list"}));
    EXPECT_EQ(row(savePath(), "list")->first, "1\n3\n");

    ASSERT_TRUE(store.flush());
    EXPECT_EQ(audit(), Ops{});
}

TEST_F(FlushTest, NullDeletesAtEveryFlushWhileErasingKeepsTheRow) {
    MySqlLite& store = openAudited();
    store.data["gone"] = 1;
    store.data["kept"] = 2;
    store.flush();
    // Clears the stale mark, so that the check below sees the one set by the next flush.
    store.backupEXE();
    audit();

    // The two ways to remove a key differ: null asks for the row to be deleted, while an erased
    // key is no longer looked at and its row stays.
    store.data["gone"] = SaveValue::null();
    store.data.erase("kept");
    store.flush();
    EXPECT_EQ(audit(), (Ops{"delete gone"}));
    EXPECT_FALSE(row(savePath(), "gone").has_value());
    EXPECT_TRUE(row(savePath(), "kept").has_value());
    EXPECT_TRUE(store.oneSQL().backUpupdFlg());

    // Still null: the delete runs again (no row left) and marks the backup stale again.
    store.backupEXE();
    EXPECT_FALSE(store.oneSQL().backUpupdFlg());
    store.flush();
    EXPECT_TRUE(store.oneSQL().backUpupdFlg());

    // An unset value makes no row, and a key that was null can be given a value again, which
    // inserts it anew.
    store.data["unset"] = SaveValue();
    store.data["gone"] = "back";
    store.flush();
    EXPECT_EQ(row(savePath(), "gone")->first, "back");
    EXPECT_FALSE(row(savePath(), "unset").has_value());
}

TEST_F(FlushTest, KindChangesAndNaNAreWrittenAsUpdates) {
    MySqlLite& store = openAudited();
    store.data["k"] = 5;
    store.data["nan"] = NAN;
    store.flush();
    audit();

    // 5 and a vector holding 5 have nearly the same text, but the kind is stored beside it: "P"
    // with "5" becomes "VI" with "5\n", so a change of kind alone must be written.
    store.data["k"] = VectorInt{5};
    store.flush();
    EXPECT_EQ(*row(savePath(), "k"), std::make_pair(std::optional<std::string>("5\n"), std::string("VI")));
    store.data["k"] = 5;
    store.flush();
    EXPECT_EQ(*row(savePath(), "k"), std::make_pair(std::optional<std::string>("5"), std::string("P")));
    // A NaN never equals its snapshot, so each flush writes it again.
    EXPECT_EQ(audit(), (Ops{"update k", "update nan", "update k", "update nan"}));
}

TEST_F(FlushTest, AfterARestartNumbersAreNotRewrittenButNumberListsOnce) {
    MySqlLite& store = openAudited();
    store.data["n"] = 12;
    store.data["r"] = 0.25;
    store.data["nums"] = SaveList{1, 2};
    store.data["vec"] = VectorUint{1, 2};
    store.flush();

    MySqlLite& again = restart();
    // Empties the audit after the restart, leaving just what the flushes below write.
    audit();
    again.data["n"] = 12;
    again.data["r"] = 0.25;
    again.data["nums"] = SaveList{1, 2};
    again.data["vec"] = VectorUint{1, 2};
    again.flush();
    // The loaded text "12" is loosely equal to 12, so n and r are not written. The plain list does
    // not match its loaded form and is written once, after which the snapshot holds the numbers;
    // the typed vector matches straight away.
    EXPECT_EQ(audit(), (Ops{"update nums"}));
    again.flush();
    EXPECT_EQ(audit(), Ops{});
}

TEST_F(FlushTest, AFailingStatementRollsBackEverythingAndTheNextFlushRetries) {
    MySqlLite& store = openAudited();
    store.data["a"] = "old";
    store.flush();
    store.backupEXE();
    // Makes the insert of c abort, after a and b may already have been written in the same
    // transaction.
    sql(savePath(),
        "CREATE TRIGGER boom BEFORE INSERT ON etc_data_tovinka WHEN NEW.key = 'c' "
        "BEGIN SELECT RAISE(ABORT, 'injected'); END;");
    audit();

    store.data["a"] = "new";
    store.data["b"] = 2;
    store.data["c"] = 3;
    store.data["d"] = SaveValue::null();
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(platform::Log::contains("キー: c"));
    // Empty because the audit rows were rolled back together with the writes they recorded.
    EXPECT_EQ(audit(), Ops{});
    EXPECT_EQ(row(savePath(), "a")->first, "old");
    EXPECT_FALSE(row(savePath(), "b").has_value());
    // The file is as it was at the backup, so the backup is not stale.
    EXPECT_FALSE(store.oneSQL().backUpupdFlg());
    EXPECT_FALSE(store.oneSQL().isPanelUp());

    sql(savePath(), "DROP TRIGGER boom");
    ASSERT_TRUE(store.flush());
    // The same changes go out again without being set anew. The delete of d finds no row, so no
    // trigger fires for it.
    EXPECT_EQ(audit(), (Ops{"update a", "insert b", "insert c"}));
    EXPECT_TRUE(store.oneSQL().backUpupdFlg());
}

TEST_F(FlushTest, AFullDiskFailsTheFlushWithoutLosingTheChanges) {
    MySqlLite& store = open();
    store.data["small"] = 1;
    ASSERT_TRUE(store.flush());
    // Caps the file at its present size, so that 200,000 more bytes cannot fit. The limit belongs
    // to a connection and not to the file, which is why it is set through the store and not with
    // sql().
    const auto pages = [&] {
        store.selectAction("PRAGMA page_count");
        return store.fetchRow()->at("page_count").toInt();
    }();
    store.execute("PRAGMA max_page_count = " + std::to_string(pages));

    store.data["big"] = std::string(200000, 'w');
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(row(savePath(), "big").has_value());

    store.execute("PRAGMA max_page_count = 1000000");
    // Only the limit was lifted; "big" was still counted as unsaved and is written now.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(row(savePath(), "big")->first->size(), 200000u);
}

TEST_F(FlushTest, RefusedFlushesWriteNothingAndSayWhy) {
    MySqlLite& store = openAudited();
    store.torikomiSaikidou = true;
    store.data["a"] = 1;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(platform::Log::contains(
        "[MySqlLite] <WARNING> データ取り込んで再起動が必要なのでセーブしません！！"));
    EXPECT_FALSE(row(savePath(), "a").has_value());

    // The first reason to refuse is taken away, so the second refusal can come only from the
    // closed database.
    store.torikomiSaikidou = false;
    store._close();
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(platform::Log::contains("[MySqlLite] <WARNING> データベース閉じてます。セーブしません！！"));
    EXPECT_FALSE(row(savePath(), "a").has_value());
}

TEST_F(FlushTest, AnEmptyFlushCommitsAndLeavesTheStaleMark) {
    MySqlLite& store = open();
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.oneSQL().backUpupdFlg());
    store.data["a"] = 1;
    store.flush();
    store.backupEXE();
    // Nothing changed since the backup, so the flush succeeds and must not mark the backup stale.
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.oneSQL().backUpupdFlg());
}

TEST_F(FlushTest, TraceLogsEveryWrite) {
    MySqlLite& store = open();
    store.setTraceFlush(true);
    store.data["a"] = VectorInt{1};
    // The delete is logged even though no row b was ever written.
    store.data["b"] = SaveValue::null();
    store.flush();
    // The value text's line break is written escaped: the log keeps one line per entry.
    EXPECT_TRUE(platform::Log::contains("[OneSQL] INSERT a = 1\\n (VI)"));
    EXPECT_TRUE(platform::Log::contains("[OneSQL] DELETE b"));
}

}  // namespace
}  // namespace tovinka::system::testing
