/*
 * Starts the real transfer server as a process and attacks it with slow, oversized or numerous
 * requests while an ordinary key request must still be answered. Raw sockets send what a proper
 * HTTP client would not, from several loopback addresses so that per-client limits can be told
 * apart. Each abuse case starts its threads, the test asks its normal request, and the case then
 * joins the threads and compares their outcomes; afterwards the server's peak memory is held
 * against a fixed bound. Further tests cover the size cap of the request log and the command line.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/FormCoding.h"
#include "support/TempFolder.h"
#include "support/TransferServerProcess.h"

namespace tovinka::testing {
namespace {

using platform::FormCoding;

// A client speaking raw HTTP from a loopback address of its own (all of 127.0.0.0/8 reaches the
// server), so that the server sees distinct clients.
class RawClient {
public:
    // Binds to the given source address with port 0, which lets the system pick a free port, and
    // then connects to the server. On failure the descriptor becomes -1, so callers check
    // connected before they use the client.
    RawClient(int port, const std::string& from) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(static_cast<uint16_t>(port));
        remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~RawClient() {
        if (fd_ >= 0) close(fd_);
    }
    bool connected() const { return fd_ >= 0; }

    // Sends all the bytes; false once the server has closed the connection.
    bool send(const std::string& bytes) {
        for (size_t sent = 0; sent < bytes.size();) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error result; without it
            // SIGPIPE would end the whole test process. A call may take only part of the bytes,
            // hence the loop.
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    // Whether the server has ended the connection (without waiting); what it sent is kept.
    bool closedByServer() {
        pollfd fd{fd_, POLLIN, 0};
        // A zero timeout makes this a pure look. The loop drains waiting data first, since a close
        // shows up only after the bytes sent before it.
        while (poll(&fd, 1, 0) > 0) {
            char buffer[4096];
            const ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n <= 0) return true;
            received_.append(buffer, static_cast<size_t>(n));
        }
        return false;
    }
    // Reads up to `count` more bytes, waiting for them.
    void readSome(size_t count) {
        std::vector<char> buffer(count);
        size_t got = 0;
        while (got < count) {
            const ssize_t n = recv(fd_, buffer.data() + got, count - got, 0);
            // Stops early when the connection ends or fails, so fewer bytes than asked for may be
            // added.
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        received_.append(buffer.data(), got);
    }
    // Reads until the server closes the connection; everything it sent.
    const std::string& readAll() {
        // Blocks until the server closes, so it fits only requests that the server ends. Bytes
        // taken earlier by closedByServer or readSome are part of the result.
        char buffer[1 << 16];
        for (ssize_t n; (n = recv(fd_, buffer, sizeof buffer, 0)) > 0;)
            received_.append(buffer, static_cast<size_t>(n));
        return received_;
    }
    // The pairs of the reply's body (empty when there is none).
    std::map<std::string, std::string> replyPairs() const {
        std::map<std::string, std::string> pairs;
        const size_t body = received_.find("\r\n\r\n");
        if (body == std::string::npos) return pairs;
        // Skips the four characters of the blank line. A body that cannot be decoded gives an
        // empty map, and of repeated keys the last one stays.
        if (auto decoded = FormCoding::decode(received_.substr(body + 4))) {
            for (auto& [key, value] : *decoded) pairs[key] = value;
        }
        return pairs;
    }
    const std::string& received() const { return received_; }

private:
    int fd_ = -1;
    std::string received_;
};

std::string requestHead(const std::string& path, size_t contentLength) {
    // The length is whatever the caller claims, not what is sent later, so a client can announce a
    // large body and then trickle it.
    return "POST /ikou_ver2/" + path +
           "?xram=1&xtime=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(contentLength) + "\r\n\r\n";
}

// A save text of `size` bytes in the Base64 alphabet (its "+", "/" and "=" are escaped on the wire).
std::string saveText(size_t size) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text(size, 'A');
    // The text depends on the size alone, so a test can build it again for comparison. The factor
    // moves 47 places per byte modulo 64: i = 0 gives "A", i = 1 gives "v", and i = 64 gives "B"
    // because i / 64 shifts the next run by one.
    for (size_t i = 0; i < size; ++i) text[i] = alphabet[(i * 7919 + i / 64) % alphabet.size()];
    // Writes to the last character, so the size must be at least 1.
    text.back() = '=';
    return text;
}

// A user id of 16 letters, one per number.
std::string userId(int number) {
    std::string id = "abcdefghijklmnop";
    // The number is split into two base-26 digits: 27 gives "bb" at the end. Ids differ for
    // numbers from 0 to 675.
    id[14] = static_cast<char>('a' + number / 26);
    id[15] = static_cast<char>('a' + number % 26);
    return id;
}

// Every test server's bodies stop at this size, so that the memory bound is small.
constexpr size_t kMaxBody = 8u << 20;
// The number of full bodies that the memory bound allows at once. The body trickle case counts on
// the same number when its four slow clients are to leave no slot free.
constexpr int kUploadSlots = 4;
// What the server may hold beyond its slots' bodies: threads, buffers, the sanitizers' own.
constexpr long kMarginKb = 32 << 10;

// One abuse of the server, running while the test asks a normal request.
struct Abuse {
    std::vector<std::thread> threads;
    // Held by pointer so that the references captured by the threads stay valid while the vector
    // grows.
    std::vector<std::unique_ptr<RawClient>> clients;
    std::vector<std::string> outcomes;
    std::mutex mutex;
    void record(const std::string& outcome) {
        // Client threads record at the same time; the checks read the outcomes without the lock,
        // and so only after join.
        std::lock_guard<std::mutex> lock(mutex);
        outcomes.push_back(outcome);
    }
    void join() {
        for (auto& t : threads) t.join();
        // Clearing makes a second join do nothing, which the test needs because both the case's
        // check and the loop call it. An unjoined thread would end the process when destroyed.
        threads.clear();
    }
};

class TransferServerTest : public ::testing::Test {
protected:
    // The normal request used to see whether the server still serves others; a reply without
    // res_stat counts as unanswered.
    bool keyRequestAnswered(int user = 0) {
        return server.post("ikou_ver2/get_savekey.php",
                           {{"app_id", "163"}, {"kv_user_id", userId(user)}})["res_stat"] == "ok";
    }
    // Gets the key and the id that must accompany each later upload or download. With a failed
    // request both are empty.
    std::pair<std::string, std::string> issue(int user) {
        auto issued =
            server.post("ikou_ver2/get_savekey.php", {{"app_id", "163"}, {"kv_user_id", userId(user)}});
        return {issued["savekey"], issued["rand_id"]};
    }
    static std::string uploadBody(const std::pair<std::string, std::string>& key, const std::string& text) {
        return FormCoding::encode(
            {{"jsonStr", text}, {"savekey", key.first}, {"rand_id", key.second}, {"app_id", "163"}});
    }

    // Declared before the server so that it is destroyed after it: the server process never
    // outlives its folder.
    TempFolder folder{"tovinka-transfer-server"};
    TransferServerProcess server;
};

TEST_F(TransferServerTest, AbuseIsRefusedOrBoundedWhileANormalRequestIsAnswered) {
    // The arguments set the limits that the case is about and stretch those that would interfere
    // with it.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Starts the abuse; it runs on while the normal request is asked.
        std::function<void(Abuse&)> start;
        // Ends it and checks that it was refused or bounded.
        std::function<void(Abuse&)> check;
    };
    const std::vector<Case> cases = {
        {"header trickle: more connections than workers ever were, each sending its head a byte at a time",
         {"--head-ms", "2000"},
         [&](Abuse& abuse) {
             for (int i = 0; i < 64; ++i) {
                 auto& client =
                     *abuse.clients.emplace_back(std::make_unique<RawClient>(server.port, "127.0.0.1"));
                 ASSERT_TRUE(client.connected());
                 // The head is left without its closing blank line, so the server has to go on
                 // waiting for the rest of it.
                 client.send("POST /ikou_ver2/get_savekey.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
                 // The client reference names the object on the heap, not the loop's variable, so
                 // it stays good after this round.
                 abuse.threads.emplace_back([&abuse, &client] {
                     // Far more bytes than a head deadline lets through; a server that never cuts the
                     // client is found out here.
                     for (int sent = 0; sent < 2000; ++sent) {
                         // Looks for a close before sending, so a reply that came with it is kept
                         // and an accepted request can be told from a cut one.
                         if (client.closedByServer() || !client.send("a")) {
                             abuse.record(client.received().find(" 200 ") == std::string::npos ? "cut"
                                                                                               : "answered");
                             return;
                         }
                         // 2000 bytes at this pace take at least 40 seconds, against a head limit
                         // of 2 seconds.
                         std::this_thread::sleep_for(std::chrono::milliseconds(20));
                     }
                     abuse.record("never cut");
                 });
             }
         },
         [](Abuse& abuse) {
             abuse.join();
             EXPECT_EQ(abuse.outcomes, std::vector<std::string>(64, "cut"));
         }},
        {"body trickle: four clients hold the slots sending a byte at a time, one tries a second slot",
         {"--rate-window-ms", "1000", "--min-bytes-per-second", "1000", "--slot-wait-ms", "60000"},
         [&](Abuse& abuse) {
             // The key is fetched before the slots are taken, so the real upload needs nothing
             // more than a slot.
             const auto key = issue(1);
             // The first address comes again at the end: that client already has an upload running
             // and asks for a second.
             for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.2"}) {
                 auto& client = *abuse.clients.emplace_back(std::make_unique<RawClient>(server.port, from));
                 ASSERT_TRUE(client.connected());
                 // Announces 1 MiB but sends eight bytes of it, so the server keeps the slot and
                 // waits for the rest.
                 client.send(requestHead("save_json.php", 1u << 20) + "jsonStr=");
                 abuse.threads.emplace_back([&abuse, &client] {
                     for (int sent = 0; sent < 5000; ++sent) {
                         if (client.closedByServer() || !client.send("A")) {
                             // Collects the remainder of the refusal, whose reason tells a rate
                             // cut from a refused second upload.
                             client.readAll();
                             const auto reply = client.replyPairs();
                             abuse.record(reply.count("reason") ? reply.at("reason") : "cut");
                             return;
                         }
                         // About 50 bytes a second, far below the 1000 that the server is told to
                         // require.
                         std::this_thread::sleep_for(std::chrono::milliseconds(20));
                     }
                     abuse.record("never cut");
                 });
             }
             // A real upload from another client waits for a slot and is taken.
             abuse.threads.emplace_back([&abuse, key, port = server.port] {
                 // Comes from an address with no other upload, so only the occupied slots can hold
                 // it up; the slot wait of 60 seconds outlasts the slow clients.
                 RawClient client(port, "127.0.0.9");
                 const std::string body = uploadBody(key, saveText(200'000));
                 client.send(requestHead("save_json.php", body.size()) + body);
                 client.readAll();
                 const auto reply = client.replyPairs();
                 abuse.record("upload " + (reply.count("res_stat") ? reply.at("res_stat") : "unanswered"));
             });
         },
         [](Abuse& abuse) {
             abuse.join();
             // The order in which the threads finish is not fixed, so the outcomes are sorted
             // before the comparison.
             std::sort(abuse.outcomes.begin(), abuse.outcomes.end());
             // The second slot of one client is refused at once; the four slow ones are cut for their rate.
             EXPECT_EQ(abuse.outcomes, (std::vector<std::string>{"one_upload_at_a_time", "timeout", "timeout",
                                                                 "timeout", "timeout", "upload ok"}));
         }},
        {"many fields: a body of tiny fields, far more than a form of the game has",
         {},
         [&](Abuse& abuse) {
             abuse.threads.emplace_back([&abuse, port = server.port] {
                 RawClient client(port, "127.0.0.2");
                 // Each field takes 4 bytes, so 7 MiB hold 1,835,008 of them. The body stays under
                 // the 8 MiB limit, which leaves the number of fields as the reason to refuse it.
                 std::string body;
                 while (body.size() < 7u << 20) body += "a=1&";
                 client.send(requestHead("save_json.php", body.size()) + body);
                 client.readAll();
                 abuse.record("sent");
             });
         },
         [&](Abuse& abuse) {
             abuse.join();
             bool refused = false;
             std::ifstream in(server.logPath);
             for (std::string line; std::getline(in, line);) {
                 const auto json = nlohmann::json::parse(line);
                 // The ordinary key requests are logged in the same file and have to be passed
                 // over.
                 if (json["path"] != "/ikou_ver2/save_json.php") continue;
                 refused = json["refused"] == "too_many_fields";
                 // The log holds a summary: the fields up to the bound, not every field.
                 EXPECT_EQ(json["fields"].size(), 32u);
                 // Counting stops at the first field past the bound of 32, so the log says 33 and
                 // not the true number.
                 EXPECT_EQ(json["fields_seen"], 33);
             }
             EXPECT_TRUE(refused);
         }},
        {"parallel downloads: 24 slow readers of a large save",
         // The readers pause while the normal request is asked; they are not to be cut for their rate.
         {"--rate-window-ms", "600000", "--idle-ms", "600000"},
         [&](Abuse& abuse) {
             const auto key = issue(2);
             // Two of the 64 characters grow to three bytes when escaped, so 6 MiB become about
             // 6.4 MiB on the wire and still fit the body limit.
             ASSERT_EQ(server.post("ikou_ver2/save_json.php", {{"jsonStr", saveText(6u << 20)},
                                                               {"savekey", key.first},
                                                               {"rand_id", key.second},
                                                               {"app_id", "163"}})["res_stat"],
                       "ok");
             const std::string body =
                 FormCoding::encode({{"savekey", key.first}, {"rand_id", key.second}, {"app_id", "163"}});
             // Complete copies for 24 readers would come to 144 MiB, well over the allowed growth,
             // so the server cannot keep one per connection.
             for (int i = 0; i < 24; ++i) {
                 auto& client =
                     *abuse.clients.emplace_back(std::make_unique<RawClient>(server.port, "127.0.0.1"));
                 ASSERT_TRUE(client.connected());
                 client.send(requestHead("save_get.php", body.size()) + body);
                 // The server is left writing the rest while the normal request is asked.
                 client.readSome(64 << 10);
             }
         },
         [](Abuse& abuse) {
             // The readers are drained in parallel, so none has to wait for another's download to
             // finish.
             for (auto& client : abuse.clients) abuse.threads.emplace_back([&client] { client->readAll(); });
             abuse.join();
             const std::string expected = saveText(6u << 20);
             for (auto& client : abuse.clients) {
                 const auto reply = client->replyPairs();
                 // Sizes are compared first to give a readable failure; the texts are compared as
                 // a boolean so that megabytes are not printed.
                 EXPECT_EQ(reply.count("jsonStr") ? reply.at("jsonStr").size() : 0, expected.size());
                 EXPECT_TRUE(reply.count("jsonStr") && reply.at("jsonStr") == expected);
             }
         }},
        {"parallel uploads: 24 clients send large saves at once",
         {"--slot-wait-ms", "60000"},
         [&](Abuse& abuse) {
             // The texts alone add up to 72 MiB, more than the memory bound, so the server passes
             // only if it does not take them in all at once.
             for (int i = 0; i < 24; ++i) {
                 // The key is issued in the capture, on the test's own thread, before the client
                 // thread starts. Each client has its own user and address, so the limit of one
                 // upload per client does not apply.
                 abuse.threads.emplace_back([&abuse, key = issue(10 + i), i, port = server.port] {
                     RawClient client(port, "127.0.0." + std::to_string(10 + i));
                     const std::string body = uploadBody(key, saveText(3u << 20));
                     const std::string request = requestHead("save_json.php", body.size()) + body;
                     // The request goes out in pieces of 64 KiB with short pauses, about 50 of
                     // them, so that the uploads really overlap.
                     for (size_t at = 0; at < request.size(); at += 64 << 10) {
                         if (!client.send(request.substr(at, 64 << 10))) break;
                         std::this_thread::sleep_for(std::chrono::milliseconds(2));
                     }
                     // Also reached after a failed send, because the server may have replied
                     // before it closed.
                     client.readAll();
                     const auto reply = client.replyPairs();
                     abuse.record(reply.count("res_stat") ? reply.at("res_stat") : "unanswered");
                 });
             }
         },
         [](Abuse& abuse) {
             abuse.join();
             // Each waits for one of the slots and is taken in turn.
             EXPECT_EQ(abuse.outcomes, std::vector<std::string>(24, "ok"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder named after its index and a fresh server, so saves and logs do
        // not mix between cases.
        const std::string root = folder.path() + "/" + std::to_string(&c - cases.data());
        std::filesystem::create_directories(root);
        std::vector<std::string> args = {"--max-body-bytes", std::to_string(kMaxBody)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_TRUE(server.start(root, args));
        ASSERT_TRUE(keyRequestAnswered());
        // Measured after one answered request, so that the cost of starting up and of a first
        // reply is not charged to the abuse.
        const long baselineKb = server.memoryKb("VmRSS");
        Abuse abuse;
        c.start(abuse);
        // The abuse threads are still running or their connections still open here; a server whose
        // workers they had used up would not answer.
        EXPECT_TRUE(keyRequestAnswered()) << "no answer while the abuse runs";
        c.check(abuse);
        abuse.join();
        // VmHWM is the peak since the process started, so a short spike counts too. The allowed
        // growth is 4 * 8192 + 32768 = 65536 kB.
        EXPECT_LE(server.memoryKb("VmHWM") - baselineKb,
                  kUploadSlots * static_cast<long>(kMaxBody >> 10) + kMarginKb);
        EXPECT_TRUE(keyRequestAnswered()) << "no answer after the abuse";
        server.stop();
    }
}

TEST_F(TransferServerTest, TheRequestLogIsCappedWithOnePreviousPart) {
    ASSERT_TRUE(server.start(folder.path(), {"--log-limit-bytes", "2000"}));
    // A different user in each round makes these 40 separate requests, enough to fill the
    // 2000-byte log more than once.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(keyRequestAnswered(i));
    // The sizes are read after the stop, when no more lines can be added.
    server.stop();
    for (const std::string& path : {server.logPath, server.logPath + ".1"}) {
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_LE(std::filesystem::file_size(path), 2000u) << path;
        EXPECT_GT(std::filesystem::file_size(path), 0u) << path;
    }
    // Only one older part is kept, so a further rotation must replace it rather than number on.
    EXPECT_FALSE(std::filesystem::exists(server.logPath + ".2"));
}

// The exit code and the two output streams of the server run with the arguments.
struct ServerRun {
    // Stays apart from real exit codes: -1 means that the server did not end by itself, for
    // instance because of a signal.
    int code = -1;
    std::string out;
    std::string err;
};

ServerRun runServer(const std::string& arguments, const std::string& folder) {
    // The streams go to separate files, and input comes from /dev/null so that the server cannot
    // wait on the terminal. Each run overwrites both files, so one folder serves all runs.
    const std::string command = std::string(TOVINKA_BINARY_DIR) + "/tovinka-transfer-server " + arguments +
                                " >" + folder + "/out 2>" + folder + "/err </dev/null";
    const int status = std::system(command.c_str());
    ServerRun run;
    // The result of system is a wait status, so the exit code has to be extracted and is
    // meaningful only after a normal exit.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(folder + "/out");
    run.out.assign(std::istreambuf_iterator<char>(out), {});
    std::ifstream err(folder + "/err");
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

TEST_F(TransferServerTest, HelpGoesToStandardOutputAndBadOptionsExitWithTwo) {
    struct Case {
        const char* arguments;
        int code;
        bool usageOnStdout;
    };
    // Help wins even after another option. The refused lines cover an unknown option, a missing
    // value, a value that is no number, zero and a negative number.
    const std::vector<Case> cases = {
        {"--help", 0, true},          {"-h", 0, true},
        {"--port 0 --help", 0, true}, {"--bogus 1", 2, false},
        {"--port", 2, false},         {"--port eighty", 2, false},
        {"--head-ms 0", 2, false},    {"--max-body-bytes -5", 2, false},
    };
    for (const auto& c : cases) {
        const ServerRun run = runServer(c.arguments, folder.path());
        EXPECT_EQ(run.code, c.code) << c.arguments;
        const std::string& usage = c.usageOnStdout ? run.out : run.err;
        // Searching backwards from position 0 can match only at the start, so this requires the
        // usage to be the first thing printed.
        EXPECT_EQ(usage.rfind("usage: tovinka-transfer-server", 0), 0u) << c.arguments << ": " << usage;
        EXPECT_NE(usage.find("--head-ms"), std::string::npos) << c.arguments;
        // The other stream must stay empty, so that help can be piped and errors do not mix with
        // normal output.
        EXPECT_EQ(c.usageOnStdout ? run.err : run.out, "") << c.arguments;
    }
}

}  // namespace
}  // namespace tovinka::testing
