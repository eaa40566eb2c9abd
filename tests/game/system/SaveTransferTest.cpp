/*
 * Runs save transfers from an "old" store to a "new" one, against a test server or a fake with
 * scripted answers. A send obtains a key and id, then uploads the database as Base64. A receive
 * downloads it, checks it locally, asks the server to confirm it and replaces the store's file.
 * After a success the store refuses to flush until it is reopened; after a failure its file must
 * be unchanged and saving must go on. Requests, file bytes and reopened stores are the evidence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>

#include "data/FieldSaveLimits.h"
#include "platform/net/Base64.h"
#include "support/TransferFixture.h"
#include "system/SaveFileCheck.h"
#include "system/SaveTransfer.h"

namespace tovinka::testing {
namespace {

using system::MySqlLite;
using system::SaveList;
using system::SaveTransfer;
using system::SaveValue;
using ::testing::ElementsAre;

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS etc_data_tovinka (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY "
    "(key ASC))";

// A row of `key` holding `records` short token rows, built by SQLite itself.
std::string fieldListRow(const std::string& key, size_t records) {
    // The recursive query counts from 1 to `records`, and group_concat with an empty separator
    // joins one "false\t3\tball\t\n" per step into a single AA text. The first step is always
    // produced, so `records` must be at least 1.
    return "INSERT INTO etc_data_tovinka SELECT '" + key +
           "', group_concat(row, ''), 'AA' FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
           "FROM n WHERE i < " +
           std::to_string(records) +
           ") SELECT 'false' || char(9) || '3' || char(9) || 'ball' || char(9) || char(10) AS row FROM n)";
}

// Wraps the callback interface of SaveTransfer in helpers that wait, so that tests read as a
// sequence of steps. Tests switch devices by closing one store before opening the next.
class SaveTransferTest : public TransferFixture {
protected:
    // success stays -1 until the callback has run, then holds 1 for success or 0 for failure. The
    // waiting helpers rely on -1 never being a result.
    struct Sent {
        int success = -1;
        std::string savekey, rand_id;
    };

    // Sends the save of the open store and waits for the result.
    Sent send(SaveTransfer& transfer) {
        Sent sent;
        transfer.sendSaveData([&](int success, const std::string& key, const std::string& id) {
            sent = {success, key, id};
        });
        EXPECT_TRUE(waitFor([&] { return sent.success != -1; }));
        return sent;
    }
    int receive(SaveTransfer& transfer, const std::string& key, const std::string& id) {
        int result = -1;
        transfer.getSaveData(key, id, [&](int success) { result = success; });
        EXPECT_TRUE(waitFor([&] { return result != -1; }));
        return result;
    }
    int withdraw(SaveTransfer& transfer, const std::string& key, const std::string& id) {
        int result = -1;
        transfer.sendSaveCan(key, id, [&](int success) { result = success; });
        EXPECT_TRUE(waitFor([&] { return result != -1; }));
        return result;
    }

    // The old device's farm, sent: its key and id.
    Sent sendOldFarm() {
        MySqlLite& old = openStore("old");
        // Both a plain value and a list are stored, so the receiving side can show that codes
        // survive the trip as well as texts. They are flushed before the transfer starts.
        old.data["money"] = SaveValue("123456789");
        old.data["sheep"] = SaveValue(SaveList{SaveValue("3"), SaveValue(true), SaveValue("wool")});
        old.flush();
        SaveTransfer transfer(old, server.url, 163);
        Sent sent = send(transfer);
        closeStore();
        return sent;
    }

    // The new device's own save, already written once.
    MySqlLite& openNewDevice() {
        MySqlLite& store = openStore("new");
        store.data["money"] = SaveValue("5");
        // Gives the store a file of its own, which tests then compare byte for byte after a
        // refused receive.
        store.flush();
        return store;
    }

    // A database file made by the statements; its bytes.
    std::vector<uint8_t> database(const std::vector<std::string>& statements) {
        const std::string path = root + "/crafted.db";
        // The path is reused by each call, and a leftover file would still hold the tables and
        // rows of the call before.
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        for (const auto& sql : statements)
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        // Closed before the file is read, so that the bytes are complete and no journal is left
        // holding part of the content.
        sqlite3_close(db);
        const std::string bytes = fileBytes(path);
        return {bytes.begin(), bytes.end()};
    }

    // Puts a save text on the server the way a sender would; the key and id issued.
    std::pair<std::string, std::string> plant(
        const std::function<std::string(const std::string& key)>& jsonStr) {
        // The key must be issued before the save is built, since a valid save contains its own key
        // in the savekey row; that is why jsonStr is a function of the key. The server answers ok
        // even for texts that are no database, so refusing them is left to the receiver.
        auto issued =
            server.post("ikou_ver2/get_savekey.php", {{"app_id", "163"}, {"kv_user_id", "abcdefghijklmnop"}});
        const std::string key = issued["savekey"];
        const std::string id = issued["rand_id"];
        auto uploaded =
            server.post("ikou_ver2/save_json.php",
                        {{"jsonStr", jsonStr(key)}, {"savekey", key}, {"rand_id", id}, {"app_id", "163"}});
        EXPECT_EQ(uploaded["res_stat"], "ok");
        return {key, id};
    }

    size_t requestsTo(const std::string& path) {
        size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == path;
        return count;
    }
};

TEST_F(SaveTransferTest, ASentSaveIsReceivedAndLoadsAtTheNextStart) {
    startServer();
    // Fixes the leading ten digits of xtime for the whole test. The pattern leaves the last three
    // open, so requests may fall anywhere within that second.
    platform::Clock::instance().setWallMs(1'700'000'000'000);
    const Sent sent = sendOldFarm();
    ASSERT_EQ(sent.success, 1);
    EXPECT_TRUE(SaveTransfer::isServerCode(sent.savekey, 8));
    EXPECT_TRUE(SaveTransfer::isServerCode(sent.rand_id, 4));
    // The sender's store keeps the issued key, and reopening it shows that the key reached the
    // file.
    EXPECT_EQ(openStore("old").data["savekey"].toText(), sent.savekey);
    closeStore();

    MySqlLite& store = openNewDevice();
    SaveTransfer transfer(store, server.url, 163);
    ASSERT_EQ(receive(transfer, sent.savekey, sent.rand_id), 1);
    // From here the file belongs to the received save while memory still holds the old one.
    // flush() must refuse, or the 6 set here would overwrite the transferred farm.
    EXPECT_TRUE(store.torikomiSaikidou);
    store.data["money"] = SaveValue("6");
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(std::filesystem::exists(savePath("new") + "tmp"));
    // The result can arrive before the closing save_comp request is recorded, so wait for all five
    // before looking at them.
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 5; }));

    const auto requests = server.requests();
    const std::string query = R"(xram=([0-9]+)&xtime=1700000000[0-9]{3})";
    // In the order they must be sent, each with its exact field names. The posts carry a double
    // question mark before the query and save_get a single one.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {R"(/ikou_ver2/get_savekey\.php\?\?)", {"app_id", "kv_user_id"}},
        {R"(/ikou_ver2/save_json\.php\?\?)", {"jsonStr", "savekey", "rand_id", "app_id"}},
        {R"(/ikou_ver2/save_get\.php\?)", {"savekey", "rand_id", "app_id"}},
        {R"(/ikou_ver2/save_check\.php\?\?)", {"jsonStr", "savekey", "rand_id", "app_id"}},
        {R"(/ikou_ver2/save_comp\.php\?\?)", {"savekey", "rand_id", "app_id"}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(std::regex_match(requests[i].target, std::regex(expected[i].first + query)))
            << requests[i].target;
        EXPECT_EQ(requests[i].names(), expected[i].second) << requests[i].target;
        EXPECT_EQ(requests[i].field("app_id"), "163");
        // The first request is the one that asks for the key, so it has none to send.
        if (i > 0) {
            EXPECT_EQ(requests[i].field("savekey"), sent.savekey);
            EXPECT_EQ(requests[i].field("rand_id"), sent.rand_id);
        }
    }
    // The receiver returns the text exactly as it was uploaded, which lets the server compare the
    // two.
    EXPECT_EQ(requests[1].field("jsonStr"), requests[3].field("jsonStr"));

    // Opening the store again plays the restart: the sender's values replace both the 5 on file
    // and the 6 left in memory, and flushing works again.
    MySqlLite& restarted = openStore("new");
    EXPECT_EQ(restarted.data["money"].toText(), "123456789");
    EXPECT_EQ(restarted.data["sheep"],
              SaveValue(SaveList{SaveValue("3"), SaveValue(true), SaveValue("wool")}));
    EXPECT_EQ(restarted.data["savekey"].toText(), sent.savekey);
    EXPECT_FALSE(restarted.torikomiSaikidou);
    EXPECT_TRUE(restarted.flush());

    // A completed transfer is gone from the server.
    SaveTransfer again(restarted, server.url, 163);
    EXPECT_EQ(receive(again, sent.savekey, sent.rand_id), 0);
}

TEST_F(SaveTransferTest, TheUserIdIsMadeOnceFromLettersAndSentUnchanged) {
    startServer();
    MySqlLite& store = openStore("old");
    SaveTransfer transfer(store, server.url, 163);
    ASSERT_EQ(send(transfer).success, 1);
    // A second send must reuse the id kept in the store instead of making another.
    ASSERT_EQ(send(transfer).success, 1);
    const std::string userId = store.data["kv_user_id"].toText();
    EXPECT_TRUE(std::regex_match(userId, std::regex("[a-zA-Z]{16}"))) << userId;
    std::vector<std::string> sentIds;
    for (const auto& request : server.requests()) {
        if (request.path == "/ikou_ver2/get_savekey.php") sentIds.push_back(request.field("kv_user_id"));
    }
    EXPECT_THAT(sentIds, ElementsAre(userId, userId));
    closeStore();
    EXPECT_EQ(openStore("old").data["kv_user_id"].toText(), userId);

    // Fresh ids differ and use both cases.
    std::set<std::string> ids;
    std::string letters;
    // insert() returns the element whether or not it was new, so a repeated id would still add its
    // letters and show up only in the size of the set.
    for (int i = 0; i < 50; ++i) letters += *ids.insert(SaveTransfer::makeUserId()).first;
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_TRUE(std::regex_search(letters, std::regex("[a-z]")));
    EXPECT_TRUE(std::regex_search(letters, std::regex("[A-Z]")));
}

TEST_F(SaveTransferTest, AWithdrawnSaveCannotBeReceived) {
    startServer();
    const Sent sent = sendOldFarm();
    ASSERT_EQ(sent.success, 1);
    MySqlLite& old = openStore("old");
    SaveTransfer sender(old, server.url, 163);
    EXPECT_EQ(withdraw(sender, sent.savekey, sent.rand_id), 1);
    // The first withdrawal removed the save, so repeating it finds nothing and reports 0.
    EXPECT_EQ(withdraw(sender, sent.savekey, sent.rand_id), 0);
    closeStore();

    MySqlLite& store = openNewDevice();
    SaveTransfer receiver(store, server.url, 163);
    EXPECT_EQ(receive(receiver, sent.savekey, sent.rand_id), 0);
    EXPECT_FALSE(store.torikomiSaikidou);
}

TEST_F(SaveTransferTest, WrongCodesLeaveTheSaveAsItWasAndSavingGoesOn) {
    startServer();
    const Sent sent = sendOldFarm();
    ASSERT_EQ(sent.success, 1);
    MySqlLite& store = openNewDevice();
    const std::string before = fileBytes(savePath("new"));
    SaveTransfer transfer(store, server.url, 163);
    // Chosen to differ from the issued id even if that happens to be "0000".
    const std::string otherId = sent.rand_id == "0000" ? "1111" : "0000";
    // The quoted codes have the proper lengths, eight and four characters, so length alone does
    // not rule them out.
    const std::vector<std::pair<std::string, std::string>> codes = {
        {sent.savekey, otherId},
        {"ZZZZZZZZ", sent.rand_id},
        {"' OR 1=1", sent.rand_id},
        {sent.savekey, "1'--"},
    };
    for (const auto& [key, id] : codes) EXPECT_EQ(receive(transfer, key, id), 0) << key << " " << id;
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole database.
    EXPECT_TRUE(fileBytes(savePath("new")) == before);
    EXPECT_FALSE(store.torikomiSaikidou);
    store.data["money"] = SaveValue("7");
    EXPECT_TRUE(store.flush());
    // The right codes still work afterwards: the injection attempts changed nothing on the server.
    EXPECT_EQ(receive(transfer, sent.savekey, sent.rand_id), 1);
}

TEST_F(SaveTransferTest, ARefusedDownloadLeavesTheSaveByteIdentical) {
    startServer();
    const auto save = [&](const std::vector<std::string>& rows) {
        std::vector<std::string> statements = {kCreate};
        statements.insert(statements.end(), rows.begin(), rows.end());
        return platform::Base64::encode(database(statements));
    };
    const auto keyRow = [](const std::string& key) {
        return "INSERT INTO etc_data_tovinka VALUES ('savekey', '" + key + "', 'P')";
    };
    struct Case {
        const char* what;
        std::function<std::string(const std::string& key)> jsonStr;
    };
    // Most entries break one rule and keep the rest valid, with a savekey row that matches the
    // issued key, so that the refusal comes from the rule named. The entries with their own CREATE
    // TABLE cannot use save(), which would already have made the table.
    const std::vector<Case> cases = {
        {"not Base64", [](const std::string&) { return std::string("@@not base64@@"); }},
        {"not SQLite",
         [](const std::string&) { return platform::Base64::encode(std::vector<uint8_t>(4096, 'x')); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"savekey row differs", [&](const std::string&) { return save({keyRow("AAAAAAAA")}); }},
        {"no savekey row", [&](const std::string&) { return save({}); }},
        {"unknown type code",
         [&](const std::string& key) {
             return save({keyRow(key), "INSERT INTO etc_data_tovinka VALUES ('x', '1', 'Q')"});
         }},
        {"malformed vector",
         [&](const std::string& key) {
             return save(
                 {keyRow(key),
                  "INSERT INTO etc_data_tovinka VALUES ('x', '1' || char(10) || 'two' || char(10), 'VI')"});
         }},
        {"value that is no text",
         [&](const std::string& key) {
             return save({keyRow(key), "INSERT INTO etc_data_tovinka VALUES ('x', x'00ff', 'P')"});
         }},
        {"extra table",
         [&](const std::string& key) {
             return save({keyRow(key), "CREATE TABLE other (a)"});
         }},
        {"trigger",
         [&](const std::string& key) {
             return save(
                 {keyRow(key), "CREATE TRIGGER t AFTER DELETE ON etc_data_tovinka BEGIN SELECT 1; END"});
         }},
        {"wrong columns",
         [&](const std::string& key) {
             return platform::Base64::encode(
                 database({"CREATE TABLE etc_data_tovinka (key TEXT NOT NULL, value TEXT, type TEXT, extra "
                           "TEXT, PRIMARY KEY (key ASC))",
                           "INSERT INTO etc_data_tovinka VALUES ('savekey', '" + key + "', 'P', '')"}));
         }},
        {"CHECK constraint",
         [&](const std::string& key) {
             // The column names and types are the expected ones; just the added constraint
             // differs, so comparing names alone would let it through. The collation entry works
             // the same way.
             return platform::Base64::encode(
                 database({"CREATE TABLE etc_data_tovinka (key  TEXT NOT NULL, value  TEXT CHECK "
                           "(length(value) < 99), "
                           "type  TEXT, PRIMARY KEY (key ASC))",
                           keyRow(key)}));
         }},
        {"key collation",
         [&](const std::string& key) {
             return platform::Base64::encode(database(
                 {"CREATE TABLE etc_data_tovinka (key  TEXT NOT NULL COLLATE NOCASE, value  TEXT, type  "
                  "TEXT, PRIMARY KEY (key ASC))",
                  keyRow(key)}));
         }},
        {"WAL mode",
         [&](const std::string& key) {
             // The mode is recorded in the database header, so it stays visible in the bytes after
             // the connection is closed.
             return save({keyRow(key), "PRAGMA journal_mode=WAL"});
         }},
        {"damaged",
         [&](const std::string& key) {
             // 200 values of 128 hex digits fill over 25,000 bytes, so with pages of 4096 bytes a
             // third page exists at offset 8192. The first page stays intact, and the file still
             // opens as a database with the right table.
             std::vector<std::string> rows = {keyRow(key)};
             for (int i = 0; i < 200; ++i)
                 rows.push_back("INSERT INTO etc_data_tovinka VALUES ('k" + std::to_string(i) +
                                "', hex(randomblob(64)), 'P')");
             auto bytes = *platform::Base64::decode(save(rows));
             // The header of the third page: a b-tree page of an unknown kind.
             for (size_t i = 2 * 4096; i < 2 * 4096 + 12; ++i) bytes[i] = 0xA5;
             return platform::Base64::encode(bytes);
         }},
        {"more token records than any farm",
         [&](const std::string& key) {
             return save({keyRow(key),
                          fieldListRow("fieldWoolDataList", data::FieldSaveLimits::MAX_WOOL_RECORDS + 1)});
         }},
        {"larger than 20 MB",
         [](const std::string&) {
             // 21 * 1024 * 1024 is 22,020,096 bytes. The copied 16 bytes are the 15 characters of
             // the SQLite signature and its closing zero, so the start of the file looks right and
             // the size is what stands out.
             std::vector<uint8_t> bytes(21u * 1024 * 1024, 0);
             std::memcpy(bytes.data(), "SQLite format 3", 16);
             return platform::Base64::encode(bytes);
         }},
    };
    MySqlLite& store = openNewDevice();
    const std::string before = fileBytes(savePath("new"));
    SaveTransfer transfer(store, server.url, 163);
    // One store and one transfer serve all cases, so a refusal must also leave them ready for the
    // next receive.
    for (const auto& c : cases) {
        const auto [key, id] = plant(c.jsonStr);
        EXPECT_EQ(receive(transfer, key, id), 0) << c.what;
        EXPECT_TRUE(fileBytes(savePath("new")) == before) << c.what;
        EXPECT_FALSE(std::filesystem::exists(savePath("new") + "tmp")) << c.what;
        EXPECT_FALSE(store.torikomiSaikidou) << c.what;
    }
    // Each refusal is decided on the device: the server is never asked to confirm a save that
    // failed the local check.
    EXPECT_EQ(requestsTo("/ikou_ver2/save_check.php"), 0u);
    store.data["money"] = SaveValue("8");
    EXPECT_TRUE(store.flush());
    closeStore();
    EXPECT_EQ(openStore("new").data["money"].toText(), "8");
}

TEST_F(SaveTransferTest, TheFieldsListsMayHoldUpToTheirLimitOfRecordsAndNoMore) {
    const std::vector<std::pair<std::string, size_t>> lists = {
        {"fieldSheepDataList", data::FieldSaveLimits::MAX_SHEEP_RECORDS},
        {"fieldWoolDataList", data::FieldSaveLimits::MAX_WOOL_RECORDS},
    };
    // The file that database() writes. The check reads it directly, so no server is needed and the
    // returned bytes are ignored.
    const std::string path = root + "/crafted.db";
    for (const auto& [key, limit] : lists) {
        for (const size_t records : {limit, limit + 1}) {
            SCOPED_TRACE(key + " with " + std::to_string(records) + " records");
            database({kCreate, "INSERT INTO etc_data_tovinka VALUES ('savekey', 'ABCDEFGH', 'P')",
                      fieldListRow(key, records)});
            const std::string problem =
                system::SaveFileCheck::problemOfFile(path, "etc_data_tovinka", "ABCDEFGH");
            // An empty problem means the file is accepted. The limit itself is still allowed; one
            // record more is refused with the key and the count in the message.
            if (records == limit) {
                EXPECT_EQ(problem, "");
            } else {
                EXPECT_THAT(problem,
                            ::testing::HasSubstr(key + " holds " + std::to_string(records) + " records"));
            }
        }
    }
}

TEST_F(SaveTransferTest, AnExpiredSaveIsGone) {
    startServer({"--ttl-seconds", "1"});
    const Sent sent = sendOldFarm();
    ASSERT_EQ(sent.success, 1);
    // A real wait of 2.1 seconds against a lifetime of one second, which leaves room even if the
    // server counts in whole seconds.
    usleep(2'100'000);
    MySqlLite& store = openNewDevice();
    SaveTransfer transfer(store, server.url, 163);
    EXPECT_EQ(receive(transfer, sent.savekey, sent.rand_id), 0);
}

TEST_F(SaveTransferTest, AnUnreachableServerFailsTheSend) {
    startServer();
    // Copied while the server runs, so the test does not depend on what url holds after stop().
    const std::string url = server.url;
    server.stop();
    MySqlLite& store = openStore("old");
    SaveTransfer transfer(store, url, 163);
    const Sent sent = send(transfer);
    EXPECT_EQ(sent.success, 0);
    EXPECT_EQ(sent.savekey, "");
    // A failed send must not leave a key in the store; a missing entry reads as an empty text.
    EXPECT_EQ(store.data["savekey"].toText(), "");
}

// The server's side of a receive played by the test: a valid save under "ABCDEFGH" / "1234".
class ReceiveAgainstFakeTest : public SaveTransferTest {
protected:
    void SetUp() override {
        // The base goes first because database() writes below the root folder it prepares.
        SaveTransferTest::SetUp();
        const std::string jsonStr = platform::Base64::encode(
            database({kCreate, "INSERT INTO etc_data_tovinka VALUES ('savekey', 'ABCDEFGH', 'P')",
                      "INSERT INTO etc_data_tovinka VALUES ('money', '42', 'P')"}));
        // Base64 can contain + and =, which have their own meaning in form data, so the answer is
        // encoded; a bare + would be read as a space.
        fake.answerText(
            "/ikou_ver2/save_get.php",
            platform::FormCoding::encode(
                {{"res_stat", "ok"}, {"savekey", "ABCDEFGH"}, {"rand_id", "1234"}, {"jsonStr", jsonStr}}));
    }
    FakeServer fake;
};

TEST_F(ReceiveAgainstFakeTest, AnUnconfirmedSaveReopensTheStoreAndSavingGoesOn) {
    // The first round has the server refuse the save, the second leaves its answer out until the
    // client gives up. Both must end the same way.
    for (const bool timeOut : {false, true}) {
        fake.answerText("/ikou_ver2/save_check.php", "res_stat=ng");
        // Holding the answer keeps the transfer between download and confirmation, the state in
        // which flush() has to refuse.
        fake.hold("/ikou_ver2/save_check.php");
        MySqlLite& store = openNewDevice();
        const std::string before = fileBytes(savePath("new"));
        SaveTransfer transfer(store, fake.url, 163);
        int result = -1;
        // Hits add up over both rounds, so the wait is for a count above the one at the start of
        // this round.
        const int checksBefore = fake.hits("/ikou_ver2/save_check.php");
        transfer.getSaveData("ABCDEFGH", "1234", [&](int success) { result = success; });
        ASSERT_TRUE(waitFor([&] { return fake.hits("/ikou_ver2/save_check.php") > checksBefore; }));
        // While the server decides, nothing is written.
        store.data["money"] = SaveValue("9");
        EXPECT_FALSE(store.flush());
        if (!timeOut) {
            fake.release("/ikou_ver2/save_check.php");
            EXPECT_TRUE(waitFor([&] { return result != -1; }));
        }
        // In the round without an answer this pumps until the client's own time limit ends the
        // transfer, 700 times at most. In the other round the result is already set and the loop
        // does not run.
        for (int i = 0; i < 700 && result == -1; ++i) pump(10);
        EXPECT_EQ(result, 0) << timeOut;
        EXPECT_TRUE(fileBytes(savePath("new")) == before);
        EXPECT_FALSE(store.torikomiSaikidou);
        EXPECT_TRUE(store.flush()) << timeOut;
        // Frees the request still held in the second round; after the first it has been released
        // already.
        fake.release("/ikou_ver2/save_check.php");
        closeStore();
        EXPECT_EQ(openStore("new").data["money"].toText(), "9");
        closeStore();
        // Clears the device folder so the next round starts without the save holding 9, then makes
        // it again for the store to open.
        std::filesystem::remove_all(root + "/new");
        std::filesystem::create_directories(root + "/new");
    }
}

TEST_F(ReceiveAgainstFakeTest, TheDownloadMustNameWellFormedCodes) {
    // The answer says ok and names the right id, but its key decodes to AB';-- and is no
    // eight-character code. The receive must stop there, before save_check is asked.
    fake.answerText("/ikou_ver2/save_get.php", "res_stat=ok&savekey=AB%27%3B--&rand_id=1234&jsonStr=");
    MySqlLite& store = openNewDevice();
    SaveTransfer transfer(store, fake.url, 163);
    EXPECT_EQ(receive(transfer, "ABCDEFGH", "1234"), 0);
    EXPECT_EQ(fake.hits("/ikou_ver2/save_check.php"), 0);
}

}  // namespace
}  // namespace tovinka::testing
