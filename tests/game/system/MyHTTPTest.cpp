/*
 * Checks the HTTP client from the address it builds to the reply it hands back. The first two
 * tests call the static address and reply parsers directly; the rest send requests, nearly all to
 * a local fake server, and wait until the callback has filled a list. as_stat in a reply tells the
 * outcomes apart: 1 for a complete reply, 8 for a timeout and 9 for an error. Failures arrive
 * through the callback too, so a test waits for it even where _request returned false.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "support/TransferFixture.h"
#include "system/MyHTTP.h"

namespace tovinka::testing {
namespace {

using system::MyHTTP;

// A bare host gets https and a trailing slash is dropped. Another scheme, a missing host, a space,
// a query or a user part gives nullopt, not a repaired address.
TEST(MyHTTPAddress, HttpsByDefaultAndPlainHttpOnlyByName) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"tovinka.example", "https://tovinka.example"},
        {"https://tovinka.example:8443/", "https://tovinka.example:8443"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"ftp://tovinka.example", std::nullopt},
        {"", std::nullopt},
        {"https://", std::nullopt},
        {"tovinka example", std::nullopt},
        {"tovinka.example?x=1", std::nullopt},
        {"user@tovinka.example", std::nullopt},
    };
    for (const auto& [setting, expected] : cases) {
        EXPECT_EQ(MyHTTP::serverAddress(setting), expected) << setting;
    }
    MyHTTP http("tovinka.example");
    http.setRootDir("game");
    EXPECT_EQ(http.getRootURL(), "https://tovinka.example/game/");
}

TEST(MyHTTPReply, TrimmedPairsCopiedOverTheClientStatus) {
    auto reply = MyHTTP::parseReply(" \r\nres_stat=ok&savekey=AB%20CD+E\r\n");
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["as_stat"], "1");
    EXPECT_EQ((*reply)["http_stat"], "complete");
    EXPECT_EQ((*reply)["savekey"], "AB CD E");
    EXPECT_TRUE(MyHTTP::succeeded(*reply));

    // A blank body still parses: the two entries are the client's own as_stat and http_stat, which
    // do not make it a success by themselves.
    auto empty = MyHTTP::parseReply("\n");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 2u);
    EXPECT_FALSE(MyHTTP::succeeded(*empty));

    // Markup and a malformed percent escape give no reply at all, unlike the blank body.
    EXPECT_FALSE(MyHTTP::parseReply("<html>Server error</html>"));
    EXPECT_FALSE(MyHTTP::parseReply("res_stat=ok&%zz=1"));
}

class MyHTTPRequestTest : public TransferFixture {
protected:
    FakeServer fake;
    std::vector<MyHTTP::Reply> replies;
    // The callback captures this, so the fixture has to outlive each request it is passed to.
    MyHTTP::Callback record() {
        return [this](const MyHTTP::Reply& reply) { replies.push_back(reply); };
    }
};

TEST_F(MyHTTPRequestTest, PostsTheFormToTheAddressWithTheDoubledQuestionMark) {
    platform::Clock::instance().setWallMs(1'700'000'000'123);
    std::string body;
    fake.answer("/ikou_ver2/a.php", [&](const std::string& received, httplib::Response& response) {
        body = received;
        response.set_content("res_stat=ok&x=1", "text/plain");
    });
    MyHTTP http(fake.url);
    // The path already ends in a question mark and the client appends its own before xram, hence
    // the two in the pattern below.
    ASSERT_TRUE(http._request("ikou_ver2/a.php?", {{"app_id", "163"}, {"jsonStr", "a+b/c="}}, record()));
    EXPECT_TRUE(http.is_setuzokuchu());
    std::smatch match;
    ASSERT_TRUE(std::regex_match(http.url(), match,
                                 std::regex(fake.url + R"(/ikou_ver2/a\.php\?\?xram=(\d+)&xtime=(\d+))")));
    EXPECT_GE(std::stoi(match[1]), 1);
    EXPECT_LE(std::stoi(match[1]), 10000);
    EXPECT_EQ(match[2], "1700000000123");

    ASSERT_TRUE(waitFor([&] { return !replies.empty(); }));
    // Plus, slash and equals are escaped in the value; a raw plus would decode as a space, as in
    // the reply test above.
    EXPECT_EQ(body, "app_id=163&jsonStr=a%2Bb%2Fc%3D");
    EXPECT_EQ(replies[0]["as_stat"], "1");
    EXPECT_EQ(replies[0]["x"], "1");
    EXPECT_FALSE(http.is_setuzokuchu());
}

TEST_F(MyHTTPRequestTest, PostAndGetVariantsBothPostTheForm) {
    std::vector<std::string> bodies;
    fake.answer("/v.php", [&](const std::string& received, httplib::Response& response) {
        bodies.push_back(received);
        response.set_content("res_stat=ok", "text/plain");
    });
    MyHTTP http(fake.url);
    using Variant =
        bool (MyHTTP::*)(const std::string&, const platform::FormCoding::Pairs&, MyHTTP::Callback);
    for (const Variant variant : {&MyHTTP::_request_post, &MyHTTP::_request_get}) {
        // Replies pile up over both rounds, so each waits for one more than it started with.
        const size_t before = replies.size();
        ASSERT_TRUE((http.*variant)("v.php?", {{"savekey", "ABCDEFGH"}}, record()));
        EXPECT_TRUE(std::regex_match(http.url(), std::regex(fake.url + R"(/v\.php\?\?xram=\d+&xtime=\d+)")));
        ASSERT_TRUE(waitFor([&] { return replies.size() > before; }));
        EXPECT_TRUE(MyHTTP::succeeded(replies.back()));
    }
    EXPECT_THAT(bodies, ::testing::ElementsAre("savekey=ABCDEFGH", "savekey=ABCDEFGH"));
}

TEST_F(MyHTTPRequestTest, NoReplyTimesOutAtFiveSecondsAndTheLateReplyIsIgnored) {
    fake.answerText("/slow.php", "res_stat=ok");
    fake.hold("/slow.php");
    MyHTTP http(fake.url);
    const int64_t started = platform::Clock::instance().monotonicMs();
    ASSERT_TRUE(http._request("slow.php", {}, record()));
    // The request has reached the server before the wait goes on, so the timeout is for a missing
    // reply and not for a failed connection.
    ASSERT_TRUE(waitFor([&] { return fake.hits("/slow.php") == 1; }));
    while (replies.empty() && platform::Clock::instance().monotonicMs() - started < 6000) pump(10);
    ASSERT_EQ(replies.size(), 1u);
    const int64_t waited = platform::Clock::instance().monotonicMs() - started;
    EXPECT_GE(waited, 5000);
    EXPECT_LT(waited, 5010);
    EXPECT_EQ(replies[0]["as_stat"], "8");
    EXPECT_EQ(replies[0]["http_stat"], "timeout");
    EXPECT_FALSE(http.is_setuzokuchu());

    fake.release("/slow.php");
    // Real sleeps, at least 200 ms in total, give the released reply time to cross the socket; the
    // count must stay at one.
    for (int i = 0; i < 200; ++i) {
        pump(1);
        usleep(1000);
    }
    EXPECT_EQ(replies.size(), 1u);

    fake.answerText("/next.php", "res_stat=ok");
    ASSERT_TRUE(http._request("next.php", {}, record()));
    ASSERT_TRUE(waitFor([&] { return replies.size() == 2; }));
    EXPECT_EQ(replies[1]["as_stat"], "1");
}

TEST_F(MyHTTPRequestTest, ARequestRefusedWhileAnotherIsInFlightFailsThroughItsCallback) {
    fake.answerText("/a.php", "res_stat=ok");
    MyHTTP http(fake.url);
    ASSERT_TRUE(http._request("a.php", {}, record()));
    // A separate list keeps the refused request's outcome apart from that of the running one.
    std::vector<MyHTTP::Reply> refused;
    EXPECT_FALSE(http._request("b.php", {}, [&](const MyHTTP::Reply& reply) { refused.push_back(reply); }));
    ASSERT_TRUE(waitFor([&] { return !replies.empty() && !refused.empty(); }));
    EXPECT_EQ(refused[0]["as_stat"], "9");
    EXPECT_EQ(refused[0]["http_stat"], "error");
    EXPECT_EQ(replies[0]["as_stat"], "1");
    EXPECT_EQ(fake.hits("/b.php"), 0);
}

TEST_F(MyHTTPRequestTest, BrokenRepliesAndTransportsAreErrors) {
    struct Case {
        std::string path;
        std::string body;
        int status;
    };
    // The 500 row carries a valid body, so its status alone has to make it an error; the missing
    // path is never registered with the server.
    const std::vector<Case> cases = {{"/html.php", "<html><body>oops</body></html>", 200},
                                     {"/status.php", "res_stat=ok", 500},
                                     {"/missing.php", "", 404}};
    for (const auto& c : cases) {
        if (c.path != "/missing.php") fake.answerText(c.path, c.body, c.status);
        MyHTTP http(fake.url);
        replies.clear();
        ASSERT_TRUE(http._request(c.path.substr(1), {}, record()));
        ASSERT_TRUE(waitFor([&] { return !replies.empty(); })) << c.path;
        EXPECT_EQ(replies[0]["as_stat"], "9") << c.path;
        // Nothing of the body may show in a failed reply, or the 500 row would carry res_stat=ok.
        EXPECT_EQ(replies[0].count("res_stat"), 0u) << c.path;
    }
    // A TLS address on a server that speaks plain HTTP never gets through.
    MyHTTP tls("https://127.0.0.1:" + std::to_string(fake.port));
    replies.clear();
    ASSERT_TRUE(tls._request("html.php", {}, record()));
    ASSERT_TRUE(waitFor([&] { return !replies.empty(); }));
    EXPECT_EQ(replies[0]["as_stat"], "9");
    // An unusable setting refuses at once, through the callback.
    MyHTTP unusable("ftp://tovinka.example");
    replies.clear();
    EXPECT_FALSE(unusable._request("a.php", {}, record()));
    ASSERT_TRUE(waitFor([&] { return !replies.empty(); }));
    EXPECT_EQ(replies[0]["as_stat"], "9");
}

}  // namespace
}  // namespace tovinka::testing
