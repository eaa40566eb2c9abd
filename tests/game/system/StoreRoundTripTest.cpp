/*
 * Writes values into the save store, flushes them to SQLite, restarts the store and compares what
 * it reads back, both through the store's data map and as raw table rows. A value travels from the
 * map through flush into a value text and a type code, and after a restart it is rebuilt from
 * those two alone, so the kind read can differ from the kind written. Other tests edit the table
 * directly to see how damaged rows read, or check when the table is created and how prefixes share
 * one file. A changed value reaches the file only with a flush, so the restart tests flush first.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/system/SaveValuePrinter.h"
#include "support/SqliteWatch.h"
#include "support/StoreFixture.h"

namespace tovinka::system::testing {
namespace {

using RoundTripTest = StoreFixture;

// One expected trip: the value put in, the value a restarted store gives, and the type code in the
// row. Written and read values are kept apart because the code does not record everything: the
// number 1 is stored under P and comes back as the text "1".
struct RoundTrip {
    std::string key;
    // The kind chosen here selects the code, so an empty SaveList gives A while an empty VectorInt
    // gives VI.
    SaveValue written;
    // Differs from the written value where the text form loses something: the text "true" comes
    // back as the boolean, NAN in a VectorNumber as 0, and the text "null" in a VectorText as
    // nullopt.
    SaveValue readBack;
    // Has two-dimensional forms as well: a SaveList holding lists gives AA, and its element
    // "lone", which is not a list, comes back as an empty row.
    std::string code;
};

const std::vector<RoundTrip>& roundTrips() {
    // Built once on first use, so the writing loop and the checking loop walk the same entries.
    static const std::vector<RoundTrip> cases = {
        {"p_int", 1, "1", "P"},
        {"p_uint", 4294967295u, "4294967295", "P"},
        {"p_real", -0.1, "-0.1", "P"},
        {"p_big", 1e21, "1e+21", "P"},
        {"p_true", true, true, "P"},
        {"p_false", false, false, "P"},
        {"p_text", "ひつじ 123", "ひつじ 123", "P"},
        {"p_text_true", "true", true, "P"},
        {"p_empty", "", "", "P"},
        {"p_lines", "a\nb\tc", "a\nb\tc", "P"},
        {"a", SaveList{3, "x", true, SaveValue::null(), 0.5}, SaveList{"3", "x", true, "null", "0.5"}, "A"},
        {"a_empty", SaveList{}, SaveList{}, "A"},
        {"a_one_empty", SaveList{""}, SaveList{""}, "A"},
        {"a_missing", SaveList{SaveValue(), NAN, "undefined"}, SaveList{"", "", ""}, "A"},
        {"a_lines", SaveList{"two\nlines", "tab\tbed"}, SaveList{"two\nlines", "tab\tbed"}, "A"},
        {"aa", SaveList{SaveList{1, 2}, SaveList{"a", false}, "lone"},
         SaveList{SaveList{"1", "2"}, SaveList{"a", false}, SaveList{}}, "AA"},
        {"aa_empty_row", SaveList{SaveList{}}, SaveList{SaveList{}}, "AA"},
        {"vi", VectorInt{-5, 2147483647, 0}, VectorInt{-5, 2147483647, 0}, "VI"},
        {"vi_empty", VectorInt{}, VectorInt{}, "VI"},
        {"vvi", VectorVectorInt{{1, 2}, {}, {-3}}, VectorVectorInt{{1, 2}, {}, {-3}}, "VVI"},
        {"vs", VectorText{"a", std::nullopt, "null", "x\ny"},
         VectorText{"a", std::nullopt, std::nullopt, "x\ny"}, "VS"},
        {"vvs", VectorVectorText{{"a", std::nullopt}, {"b\tc"}},
         VectorVectorText{{"a", std::nullopt}, {"b\tc"}}, "VVS"},
        {"vb", VectorBool{true, false, true}, VectorBool{true, false, true}, "VB"},
        {"vvb", VectorVectorBool{{true}, {false, true}}, VectorVectorBool{{true}, {false, true}}, "VVB"},
        {"vn", VectorNumber{0.1, NAN, 1e21, -2.5e-7}, VectorNumber{0.1, 0, 1e21, -2.5e-7}, "VN"},
        {"vvn", VectorVectorNumber{{0.3}, {1, 2}}, VectorVectorNumber{{0.3}, {1, 2}}, "VVN"},
        {"vui", VectorUint{0, 4294967295u}, VectorUint{0, 4294967295u}, "VUI"},
        {"vvui", VectorVectorUint{{7}, {8, 9}}, VectorVectorUint{{7}, {8, 9}}, "VVUI"},
    };
    return cases;
}

TEST_F(RoundTripTest, EveryCodeReadsBackAfterARestartAsItsKind) {
    MySqlLite& store = open();
    // The whole table goes out in one flush, so a value that spoiled the writing of another would
    // show up here too.
    for (const auto& c : roundTrips()) store.data[c.key] = c.written;
    ASSERT_TRUE(store.flush());

    MySqlLite& again = restart();
    for (const auto& c : roundTrips()) {
        // The raw row is checked beside the rebuilt value, because a wrong code could still read
        // back as an equal value.
        const auto stored = row(savePath(), c.key);
        ASSERT_TRUE(stored.has_value()) << c.key;
        EXPECT_EQ(stored->second, c.code) << c.key;
        // The presence check comes first because at() throws on a missing key, which would end the
        // test without naming the key.
        ASSERT_TRUE(again.data.count(c.key)) << c.key;
        EXPECT_EQ(again.data.at(c.key), c.readBack) << c.key;
    }
    // Equal sizes, together with the key checks above, show that the store added no entry of its
    // own.
    EXPECT_EQ(again.data.size(), roundTrips().size());
}

// Flushing must not turn live values into their stored form: the number 5 stays a number here,
// although a restart would give the text "5".
TEST_F(RoundTripTest, ValuesWrittenDuringTheRunStayAsWritten) {
    MySqlLite& store = open();
    store.data["n"] = 5;
    store.data["list"] = SaveList{1, SaveValue()};
    store.flush();
    EXPECT_EQ(store.data["n"], SaveValue(5));
    // Only the missing element was replaced in the live list.
    EXPECT_EQ(store.data["list"], SaveValue(SaveList{1, ""}));
}

// The numbers are chosen to need many digits or an extreme exponent: 1/3 needs about 17
// significant digits in decimal, and 5e-324 is the smallest positive double. Each goes through
// three encodings: a single value, a VectorNumber element and a SaveList element.
TEST_F(RoundTripTest, MoneyValuesReadBackBitExact) {
    const std::vector<double> money = {0.1,           1.0 / 3.0,   123456789.123456789,
                                       9.87654321e25, 1e300 / 7.0, 5e-324};
    MySqlLite& store = open();
    for (size_t i = 0; i < money.size(); ++i) {
        store.data["m" + std::to_string(i)] = money[i];
    }
    store.data["mv"] = VectorNumber(money);
    store.data["ml"] = SaveList(money.begin(), money.end());
    store.flush();

    MySqlLite& again = restart();
    // Dereferencing getIf relies on the code having restored exactly this kind; the list elements,
    // in contrast, come back as texts and need toNumber.
    const auto& vector = *again.data["mv"].getIf<VectorNumber>();
    const auto& list = *again.data["ml"].getIf<SaveList>();
    for (size_t i = 0; i < money.size(); ++i) {
        // Comparing bit patterns demands the identical double, with no tolerance for a last digit
        // lost in printing or parsing.
        EXPECT_EQ(std::bit_cast<uint64_t>(again.data["m" + std::to_string(i)].toNumber()),
                  std::bit_cast<uint64_t>(money[i]));
        EXPECT_EQ(std::bit_cast<uint64_t>(vector[i]), std::bit_cast<uint64_t>(money[i]));
        EXPECT_EQ(std::bit_cast<uint64_t>(list[i].toNumber()), std::bit_cast<uint64_t>(money[i]));
    }
}

TEST_F(RoundTripTest, BadRowsAreLoggedAndReadWithTheirFallback) {
    // The table has to exist before the raw inserts, and the stores are disposed so that the next
    // open loads the edited rows from the file.
    openWritten();
    MySqlLite::disposeAll();
    sql(savePath(),
        "INSERT INTO etc_data_tovinka VALUES ('unknown', 'x', 'QQ');"
        "INSERT INTO etc_data_tovinka VALUES ('nulltype', 'y', NULL);"
        "INSERT INTO etc_data_tovinka VALUES ('nullvalue', NULL, 'P');"
        "INSERT INTO etc_data_tovinka VALUES ('badints', 'abc\n1.9\n', 'VI');"
        "INSERT INTO etc_data_tovinka VALUES ('badrows', 'no tab\n', 'AA');"
        "INSERT INTO etc_data_tovinka VALUES ('number', 12, 'P');"
        "INSERT INTO etc_data_tovinka VALUES ('unended', 'a\nb', 'A');"
        "INSERT INTO etc_data_tovinka VALUES ('blob', x'6869', 'P');");
    MySqlLite& store = open();
    EXPECT_EQ(store.data["unknown"], SaveValue("x"));
    // A missing type and an unknown one both fall back to the plain text of the value.
    EXPECT_EQ(store.data["nulltype"], SaveValue("y"));
    EXPECT_EQ(store.data["nullvalue"], SaveValue::null());
    // Elements are read one by one: "abc" is no number and gives 0, and 1.9 is cut to 1, so one
    // bad element does not cost the whole list.
    EXPECT_EQ(store.data["badints"], SaveValue(VectorInt{0, 1}));
    // The line ends properly but has no tab, so it counts as one row without elements: a list
    // holding one empty list.
    EXPECT_EQ(store.data["badrows"], SaveValue(SaveList{SaveList{}}));
    EXPECT_EQ(store.data["number"], SaveValue("12"));
    // The blob bytes 0x68 and 0x69 are the letters "hi"; the stored column type does not matter to
    // the reader.
    EXPECT_EQ(store.data["blob"], SaveValue("hi"));
    EXPECT_TRUE(platform::Log::contains("不明な型コード「QQ」"));
    EXPECT_TRUE(platform::Log::contains("数値でない要素「abc」を 0 として読みます"));
    // A line break ends an element rather than separating two, so in "a\nb" only "a" is complete
    // and the rest is dropped with a log line.
    EXPECT_EQ(store.data["unended"], SaveValue(SaveList{"a"}));
    EXPECT_TRUE(platform::Log::contains("改行で終わらないリストの最後の要素を読み飛ばします: b"));
    EXPECT_FALSE(store.oneSQL().isPanelUp());

    // Unchanged values are not written back; the damaged rows stay as they were.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(row(savePath(), "unknown")->second, "QQ");
    EXPECT_EQ(row(savePath(), "badints")->first, "abc\n1.9\n");
    EXPECT_EQ(row(savePath(), "unended")->first, "a\nb");
    // A new value for a row whose value was SQL NULL replaces it instead of failing the whole flush.
    store.data["nullvalue"] = "set";
    // Replacing the value also replaces the unknown code: the row ends up as "3" under P, not "3"
    // under QQ.
    store.data["unknown"] = 3;
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(row(savePath(), "nullvalue")->first, "set");
    EXPECT_EQ(*row(savePath(), "unknown"), std::make_pair(std::optional<std::string>("3"), std::string("P")));
}

TEST_F(RoundTripTest, ANewTableIsCreatedByTheExactStatementInTheCommitOfTheFirstValues) {
    // Set up before the store opens, so that a commit made by merely opening the file would be
    // counted as well.
    tovinka::testing::SqliteWatch watch;
    MySqlLite& store = open();
    EXPECT_EQ(watch.commits(savePath()), 0);
    store.data["ini"] = 1;
    ASSERT_TRUE(store.flush());
    // One commit covers both the table and its first row, so the file never holds the table
    // without the values.
    EXPECT_EQ(watch.commits(savePath()), 1);
    EXPECT_EQ(row(savePath(), "ini")->first, "1");
    sqlite3* db = nullptr;
    // A separate read-only connection looks at what is in the file, independent of the store's own
    // connection.
    ASSERT_EQ(sqlite3_open_v2(savePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Joins the SQL of every schema entry. The index SQLite makes by itself for the text primary
    // key has a NULL sql, which group_concat skips, so an extra table or index would lengthen the
    // result.
    sqlite3_prepare_v2(db, "SELECT group_concat(sql, ';') FROM sqlite_master", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The comparison is exact down to the double spaces, because SQLite keeps the statement's text
    // as it was given.
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
        "CREATE TABLE etc_data_tovinka (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(RoundTripTest, StatementsOnTheStoresTableFindItBeforeTheFirstFlush) {
    MySqlLite& store = open();
    // Nothing has been flushed yet, and still the query must find an empty table instead of
    // raising the error panel.
    store.selectAction("SELECT count(*) AS n FROM etc_data_tovinka");
    EXPECT_FALSE(store.oneSQL().isPanelUp());
    // Query results arrive as texts, so a count of zero is "0" and not the number 0.
    EXPECT_EQ(store.fetchRow()->at("n"), SaveValue("0"));
    store.data["ini"] = 1;
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(restart().data["ini"], SaveValue("1"));
}

TEST_F(RoundTripTest, AStoreOfASecondPrefixKeepsItsOwnTableInTheSameFile) {
    // Both stores use the key "coins" with different values, so a shared table would make one
    // overwrite the other.
    MySqlLite& first = open();
    MySqlLite& second = *MySqlLite::getLocal("other");
    first.data["coins"] = "1";
    second.data["coins"] = "2";
    second.data["list"] = SaveList{"a", true};
    ASSERT_TRUE(first.flush());
    ASSERT_TRUE(second.flush());

    MySqlLite& firstAgain = restart();
    // The restart brings back the first store; the second prefix has to be asked for again before
    // its table can be compared.
    MySqlLite& secondAgain = *MySqlLite::getLocal("other");
    EXPECT_EQ(firstAgain.data, (SaveMap{{"coins", SaveValue("1")}}));
    EXPECT_EQ(secondAgain.data, (SaveMap{{"coins", SaveValue("2")}, {"list", SaveValue(SaveList{"a", true})}}));
    // Each snapshot holds what its table holds: nothing is written again.
    EXPECT_FALSE(firstAgain.hasUnsavedChanges());
    EXPECT_FALSE(secondAgain.hasUnsavedChanges());
}

TEST_F(RoundTripTest, GetLocalGivesOneStorePerPrefix) {
    // There is no instance until the first getLocal, which then also sets what getInstance
    // returns.
    EXPECT_EQ(MySqlLite::getInstance(), nullptr);
    MySqlLite* first = MySqlLite::getLocal("tovinka");
    EXPECT_EQ(MySqlLite::getLocal("tovinka"), first);
    EXPECT_EQ(MySqlLite::getInstance(), first);
    EXPECT_TRUE(first->data.empty());
    // A key that was never saved reads as 0.
    EXPECT_EQ(first->data["ini"].toInt(), 0);
    EXPECT_EQ(first->oneSQL().getUserDbPath(), savePath());
    EXPECT_EQ(first->oneSQL().getBackupDbPath(), backupPath());
    EXPECT_EQ(first->oneSQL().getMsterDbPath(), masterPath());
    // The temporary path is the save path with "tmp" put straight after it, without a dot or
    // separator.
    EXPECT_EQ(first->oneSQL().getTmpDbPath(), savePath() + "tmp");
    // A new save stays an empty file until its first flush.
    EXPECT_EQ(first->oneSQL().getDBSize(), 0u);
    ASSERT_TRUE(first->flush());
    EXPECT_GT(first->oneSQL().getDBSize(), 0u);
}

}  // namespace
}  // namespace tovinka::system::testing
