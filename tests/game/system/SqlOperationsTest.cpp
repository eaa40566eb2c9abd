/*
 * Runs the SQL layer against a real database file: values are bound as parameters, writes are
 * refused once the store is closed, the last result survives a statement without rows, and named
 * master tables are copied into the save. Writes go through the OneSQL object that belongs to the
 * store, and reads go through the store itself, which keeps one current result and hands out its
 * rows one by one.
 */
#include <gtest/gtest.h>

#include "game/system/SaveValuePrinter.h"
#include "support/StoreFixture.h"

namespace tovinka::system::testing {
namespace {

class SqlOperationsTest : public StoreFixture {
protected:
    MySqlLite& openWithTable() {
        MySqlLite& store = open();
        store.execute("CREATE TABLE notes (id INTEGER, body TEXT, made TEXT)");
        return store;
    }

    std::vector<SqlRow> select(MySqlLite& store, const std::string& text,
                               const std::vector<SaveValue>& params = {}) {
        // A select replaces the store's current result, and fetchRow walks it until it returns
        // nothing. All rows are taken out here, so a later statement cannot disturb them.
        store.selectAction(text, params);
        std::vector<SqlRow> rows;
        while (auto next = store.fetchRow()) rows.push_back(*next);
        return rows;
    }
};

TEST_F(SqlOperationsTest, ValuesShapedLikeExpressionsAreBoundAsData) {
    MySqlLite& store = openWithTable();
    OneSQL& layer = store.oneSQL();
    // Pasted into the statement, the first value would be replaced by a list of keys and the
    // second would drop the table. Bound, both come back character for character.
    layer.insertAction("notes", {{"id", SaveValue(1)},
                                 {"body", SaveValue("#(SELECT group_concat(key) FROM etc_data_tovinka)#")},
                                 {"made", OneSQL::getTime()}});
    layer.insertAction("notes", {{"id", SaveValue(2)},
                                 {"body", SaveValue("#1); DROP TABLE notes; --#")},
                                 {"made", OneSQL::getNow()}});
    EXPECT_TRUE(layer.backUpupdFlg());
    const auto rows = select(store, "SELECT * FROM notes ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("body"), SaveValue("#(SELECT group_concat(key) FROM etc_data_tovinka)#"));
    EXPECT_EQ(rows[1].at("body"), SaveValue("#1); DROP TABLE notes; --#"));
    EXPECT_GT(rows[0].at("made").toNumber(), 1.6e9);
    EXPECT_EQ(rows[1].at("made").toText().size(), 19u);
    EXPECT_EQ(rows[0].at("id"), SaveValue("1"));
}

TEST_F(SqlOperationsTest, UpdateAndDeleteBindColumnsThenWhereParameters) {
    MySqlLite& store = openWithTable();
    OneSQL& layer = store.oneSQL();
    layer.insertAction("notes", {{"id", SaveValue(1)}, {"body", SaveValue("a")}});
    layer.insertAction("notes", {{"id", SaveValue(2)}, {"body", SaveValue("b")}});
    // The column value must be bound before the id. The other way round, the condition would
    // compare id with the new text, match no row and leave "b" in place.
    layer.updateAction("notes", {{"body", SaveValue("changed' OR '1'='1")}}, "id = ?", {SaveValue(2)});
    layer.deleteAction("notes", "id = ?", {SaveValue(1)});
    const auto rows = select(store, "SELECT id, body FROM notes");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("body"), SaveValue("changed' OR '1'='1"));
    EXPECT_FALSE(layer.isPanelUp());
}

TEST_F(SqlOperationsTest, WritesAfterCloseAreRefusedWithoutAPanel) {
    MySqlLite& store = openWithTable();
    OneSQL& layer = store.oneSQL();
    // The flag must be down beforehand, or the check after the refused writes would say nothing
    // about them.
    ASSERT_FALSE(layer.backUpupdFlg());
    store._close();
    layer.insertAction("notes", {{"id", SaveValue(1)}});
    layer.updateAction("notes", {{"body", SaveValue("x")}}, "id = ?", {SaveValue(1)});
    layer.deleteAction("notes", "id = ?", {SaveValue(1)});
    EXPECT_FALSE(layer.isPanelUp());
    EXPECT_FALSE(layer.backUpupdFlg());
    EXPECT_TRUE(platform::Log::contains("データベース閉じてます。書き込みません"));
}

TEST_F(SqlOperationsTest, AStatementWithoutRowsLeavesTheLastResult) {
    MySqlLite& store = open();
    store.data["a"] = 1;
    store.data["b"] = 2;
    store.flush();
    MySqlLite& again = restart();
    // Loading the save has already read both of its rows, so the length is 2 but no row is left to
    // fetch.
    EXPECT_EQ(again.getResultLength(), 2u);
    EXPECT_FALSE(again.fetchRow().has_value());
    again.execute("CREATE TABLE t (x)");
    again.selectAction("SELECT * FROM t");
    EXPECT_EQ(again.getResultLength(), 2u);
    EXPECT_FALSE(again.fetchRow().has_value());
    // Null prints as nothing after its equals sign, and the separator follows the last entry too.
    EXPECT_EQ(OneSQL::errArrString({SaveValue("a"), SaveValue(2), SaveValue::null()}),
              "[0]=a, [1]=2, [2]=null, ");
}

TEST_F(SqlOperationsTest, NamedMasterTablesAreCopiedIntoTheSave) {
    sql(masterPath(),
        "CREATE TABLE tpl (id INTEGER, name TEXT); CREATE INDEX tpl_name ON tpl (name);"
        "CREATE TABLE other (v TEXT);");
    MySqlLite* store = MySqlLite::getLocal("tovinka", {"tpl"});
    // All three names are asked for, so "other" would appear if unnamed tables were copied. The
    // index comes along with its table.
    store->selectAction(
        "SELECT name FROM sqlite_master WHERE name IN ('tpl', 'tpl_name', 'other') ORDER BY name");
    std::vector<std::string> names;
    while (auto next = store->fetchRow()) names.push_back(next->at("name").toText());
    EXPECT_EQ(names, (std::vector<std::string>{"tpl", "tpl_name"}));
    EXPECT_FALSE(store->oneSQL().isPanelUp());
}

}  // namespace
}  // namespace tovinka::system::testing
