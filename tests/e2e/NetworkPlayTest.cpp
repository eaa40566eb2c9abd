#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>

#include "e2e/PlayFixture.h"
#include "support/TransferServerProcess.h"
#include "support/TitleScript.h"

namespace tovinka::testing {
namespace {

// Headless runs that talk to a server on loopback: the frames keep pace with the wall clock while a
// request is out, so replies arrive and time-outs take their real time.
class NetworkPlayTest : public PlayScriptTest {
protected:
    // The text fields of a display-tree listing: path -> text.
    static std::map<std::string, std::string> textsOf(const std::string& listing) {
        std::map<std::string, std::string> texts;
        std::istringstream in(listing);
        for (std::string line; std::getline(in, line);) {
            const auto at = line.find("\ttext=\"");
            if (at == std::string::npos || line.back() != '"') continue;
            const std::string path = line.substr(0, line.find('\t'));
            texts[path] = line.substr(at + 7, line.size() - at - 8);
        }
        return texts;
    }
    // The text of the one text field whose path ends so.
    static std::string textAt(const std::map<std::string, std::string>& texts, const std::string& suffix) {
        for (const auto& [path, text] : texts) {
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return text;
        }
        return "";
    }

    static inline const std::string kSend =
        pastConsentScript() + "tap @dataIkouButton\nwait-for @okuruBtn 100\ntap @okuruBtn\n"
        "wait-for @sendBtn 100\ntap @sendBtn\n";
};

TEST_F(NetworkPlayTest, ASaveSentFromOneStorageIsReceivedByAnother) {
    TransferServerProcess server;
    std::filesystem::create_directories(dir / "server");
    ASSERT_TRUE(server.start((dir / "server").string()));
    const std::string online = "--server " + server.url;

    // The old device has played before; its install date marks its save.
    ASSERT_EQ(play(pastConsentScript() + "quit\n", "", "old"), 0) << output;
    query("UPDATE etc_data_tovinka SET value = '2001-01-01' WHERE key = 'install_date_label'", "old");
    const std::string listing = (dir / "sent.txt").string();
    ASSERT_EQ(play(std::string(kSend) + "wait-for @copyBtn2 300\ndump-tree " + listing + "\nquit\n", online, "old"),
              0)
        << output;
    const auto texts = textsOf(read(listing));
    const std::string key = textAt(texts, "sousin2_in/send_ok_mc/savekey_txt");
    const std::string id = textAt(texts, "sousin2_in/send_ok_mc/rand_id_txt");
    EXPECT_EQ(key.size(), 8u);
    EXPECT_EQ(id.size(), 4u);
    EXPECT_EQ(key, query("SELECT value FROM etc_data_tovinka WHERE key = 'savekey'", "old"));
    EXPECT_EQ(id, query("SELECT value FROM etc_data_tovinka WHERE key = 'rand_id'", "old"));
    EXPECT_EQ(count("[SaveTransfer] 送信しました: " + key), 1u) << output;

    // The new device types the two codes.
    ASSERT_EQ(play(pastConsentScript() + "quit\n", "", "new"), 0) << output;
    ASSERT_NE(query("SELECT value FROM etc_data_tovinka WHERE key = 'install_date_label'", "new"), "2001-01-01");
    ASSERT_EQ(play(pastConsentScript() + "tap @dataIkouButton\nwait-for @torikomuBtn 100\ntap @torikomuBtn\n"
                   "wait-for @jusin_in/savekey_txt 100\ntap @jusin_in/savekey_txt\ntype " +
                       key + "\ntap @jusin_in/rand_id_txt\ntype " + id +
                       "\ntap @jusinBtn\nwait-for @jusin2_in 300\nexpect-log 受信したセーブに入れ替えました\nquit\n",
                   online, "new"),
              0)
        << output;
    EXPECT_EQ(query("SELECT value FROM etc_data_tovinka WHERE key = 'install_date_label'", "new"), "2001-01-01");
}

TEST_F(NetworkPlayTest, ASilentPeerTimesOutAfterFiveSecondsOfWallTime) {
    // Connections are taken by the kernel and never answered.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    const auto start = std::chrono::steady_clock::now();
    const int code = play(std::string(kSend) + "wait 170\nexpect-log 送信できませんでした\nquit\n", "--server " + url);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(listener);
    EXPECT_EQ(code, 0) << output;
    EXPECT_EQ(count("[MyHTTP] <WARNING> タイムアウトしました"), 1u) << output;
    EXPECT_EQ(count("[SaveTransfer] <WARNING> 送信できませんでした"), 1u) << output;
    // The time-out took its real time; how much longer the run took depends on the machine alone.
    EXPECT_GE(seconds, 5.0);
}

}  // namespace
}  // namespace tovinka::testing
