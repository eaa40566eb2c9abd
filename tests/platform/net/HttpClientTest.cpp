/*
 * Runs the HTTP client against small servers on this machine and checks replies, failures,
 * time-outs, cancelling and certificate checks. The servers work on real threads or in a child
 * process, while the client's deadlines follow the virtual clock, so a test decides exactly when a
 * request times out. Completions arrive through the event queue: a test starts a request, pumps
 * the queue until a condition holds, then checks what its callback stored. Flags shared with the
 * slow handler let a test hold a reply back and release it at a chosen moment.
 */
#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "support/WireWait.h"

namespace tovinka::platform {
namespace {

using namespace std::chrono_literals;

// A TCP port on 127.0.0.1 held bound but not listening while the object lives: connections to it are
// refused, and no other program can take it meanwhile.
class RefusingPort {
public:
    // The address is zeroed, so it asks for port 0 and the system picks a free one; getsockname
    // then reads back which. Without a call to listen, connections to it are refused.
    RefusingPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { close(fd_); }
    // A copy would close the same descriptor a second time, by when it might belong to something
    // else.
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::instance().reset(Clock::Mode::Virtual);
        EventQueue::instance().clear();
        TimerQueue::instance().clear();
        server.Post("/ikou_ver2/get_savekey.php",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        // Keeps the raw body to check the client's encoding, while the reply below
                        // echoes the decoded field. It is written before the reply goes out, so a
                        // test that has its reply can read it.
                        receivedBody = req.body;
                        res.set_content("res_stat=ok&savekey=" + req.get_param_value("kv_user_id") + "\r\n",
                                        "text/plain");
                    });
        server.Post("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server trouble", "text/plain");
        });
        // Reports that the request has arrived, then holds its reply until the test sets release.
        // This gives a request that is surely under way yet unanswered.
        server.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            slowEntered = true;
            while (!release) std::this_thread::sleep_for(10ms);
            res.set_content("late=1", "text/plain");
            slowAnswered = true;
        });
        // One request per connection, so that stop() need not wait for idle keep-alive connections.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        // The port is bound before the thread starts, so it is known here, and the wait below
        // keeps a test from sending before the server runs.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        // Set before stopping, because a slow handler still waiting for it would keep the server's
        // thread from ending and join would hang.
        release = true;
        server.stop();
        thread.join();
        HttpClient::instance().setCaBundle("");
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Delivers between-frame work (the virtual clock stays) until the condition holds.
    static void pumpUntil(const std::function<bool()>& done) { testing::drainUntil(done); }
    // Takes an absolute time, not a step, and must not be given one in the past. Timers run before
    // the queue is drained, so a completion queued by an expired deadline is delivered in the same
    // call.
    void advanceTo(int64_t ms) {
        Clock::instance().advance(ms - Clock::instance().monotonicMs());
        TimerQueue::instance().runDue(Clock::instance().monotonicMs());
        EventQueue::instance().drain();
    }

    HttpClient& client = HttpClient::instance();
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string receivedBody;
    // Atomic because the handler's thread and the test's thread both use them.
    std::atomic<bool> slowEntered{false}, slowAnswered{false}, release{false};
};

TEST_F(HttpClientTest, PostsUrlEncodedFieldsAndDeliversTheReplyBetweenFrames) {
    std::optional<HttpResponse> reply;
    client.postForm(url("/ikou_ver2/get_savekey.php?"
                        "?xram=17&xtime=1"),
                    {{"app_id", "163"}, {"kv_user_id", "a b&c=d+/é"}}, 5000,
                    [&](const HttpResponse& r) { reply = r; });
    EXPECT_FALSE(reply) << "nothing may arrive inside the call";
    pumpUntil([&] { return reply.has_value(); });
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->ok()) << reply->detail;
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "res_stat=ok&savekey=a b&c=d+/é\r\n");
    // A space is sent as "%20" and not as "+", and "é" becomes the two escapes of its UTF-8 bytes.
    // The echoed body above shows that the server decodes them back to the same text.
    EXPECT_EQ(receivedBody, "app_id=163&kv_user_id=a%20b%26c%3Dd%2B%2F%C3%A9");
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, FailuresGiveDistinctResults) {
    struct Case {
        std::string url;
        HttpError expected;
    };
    // Lives through the whole loop, so the port cannot be given to a listening program before its
    // case runs.
    const RefusingPort refusing;
    Case cases[] = {
        {url("/broken"), HttpError::HttpStatus},
        {"http://127.0.0.1:" + std::to_string(refusing.port()) + "/x", HttpError::NoConnection},
        {"ftp://127.0.0.1/x", HttpError::InvalidRequest},
        {"", HttpError::InvalidRequest},
        // TLS spoken to a plain HTTP server fails the handshake.
        {"https://127.0.0.1:" + std::to_string(port) + "/broken", HttpError::Security},
    };
    for (const auto& c : cases) {
        // Made anew in each round, so an earlier reply cannot end this round's wait.
        std::optional<HttpResponse> reply;
        // Requests refused for their URL also report through the callback, so a caller needs no
        // second way to learn of a failure.
        client.postForm(c.url, {{"k", "v"}}, 5000, [&](const HttpResponse& r) { reply = r; });
        pumpUntil([&] { return reply.has_value(); });
        ASSERT_TRUE(reply) << c.url;
        EXPECT_STREQ(toString(reply->error), toString(c.expected)) << c.url << ": " << reply->detail;
    }
    EXPECT_TRUE(Log::contains("HttpClient: POST " + url("/broken") + " failed: HTTP status"));
}

TEST_F(HttpClientTest, TimeOutEndsAtTheVirtualDeadlineAndALateReplyIsIgnored) {
    int calls = 0;
    std::optional<HttpResponse> reply;
    int64_t endedAt = -1;
    client.postForm(url("/slow"), {}, 5000, [&](const HttpResponse& r) {
        ++calls;
        reply = r;
        endedAt = Clock::instance().monotonicMs();
    });
    // The clock must not move before the request is in the handler; otherwise the test might time
    // out a connection that was never made.
    pumpUntil([&] { return slowEntered.load(); });
    ASSERT_TRUE(slowEntered);
    // One millisecond before the deadline nothing may have happened yet.
    advanceTo(4999);
    EXPECT_EQ(calls, 0);
    advanceTo(5000);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(reply->error, HttpError::Timeout);
    EXPECT_EQ(endedAt, 5000);
    release = true;
    pumpUntil([&] { return slowAnswered.load(); });
    // The clock goes on in steps of 50 ms up to 7450, giving the released reply many chances to
    // come in. The first step is zero, since the time is already 5000.
    for (int i = 0; i < 50; ++i) advanceTo(5000 + 50 * i);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, CancelledRequestNeverCompletes) {
    int calls = 0;
    auto id = client.postForm(url("/slow"), {}, 5000, [&](const HttpResponse&) { ++calls; });
    pumpUntil([&] { return slowEntered.load(); });
    EXPECT_TRUE(client.isPending(id));
    EXPECT_TRUE(client.cancel(id));
    // The first cancel has ended the request, so a second one finds nothing to cancel and says so.
    EXPECT_FALSE(client.cancel(id));
    release = true;
    pumpUntil([&] { return slowAnswered.load(); });
    // Well past the deadline of 5000, so this also shows that a cancelled request does not time
    // out later.
    advanceTo(10000);
    // The server has answered; whatever it sent has had its chance to come in.
    for (int i = 0; i < 20; ++i) {
        EventQueue::instance().drain();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(calls, 0);
}

// A TLS server with a self-signed certificate, from the openssl command line tool, on a port it picks.
class SelfSignedServer {
public:
    // Makes the key and certificate, starts the server and waits for its port. Each failure on the
    // way leaves the port at 0, so callers must ask running() before using it.
    explicit SelfSignedServer(const std::string& folder) : cert_(folder + "/cert.pem") {
        std::string key = folder + "/key.pem";
        std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout " +
            key + " -out " + cert_ + " 2>/dev/null";
        if (std::system(make.c_str()) != 0) return;
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        // The child sends its standard output into the pipe and becomes the openssl tool. If that
        // fails, _exit ends it without running the exit handlers and buffers it inherited from the
        // test program.
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            freopen("/dev/null", "w", stderr);
            execlp("openssl", "openssl", "s_server", "-www", "-accept", "127.0.0.1:0", "-cert", cert_.c_str(),
                   "-key", key.c_str(), nullptr);
            _exit(127);
        }
        // The parent must drop its own writing end. While it stayed open, the read below would
        // wait forever for a child that had already died.
        close(out[1]);
        output_ = out[0];
        // It names its port once it accepts connections ("ACCEPT 127.0.0.1:PORT"); an exit ends the read.
        std::string line;
        char c = 0;
        while (read(output_, &c, 1) == 1) {
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line.rfind("ACCEPT ", 0) == 0) {
                port_ = std::stoi(line.substr(line.rfind(':') + 1));
                return;
            }
            line.clear();
        }
    }
    ~SelfSignedServer() {
        // The check matters because kill with -1 would signal all processes this user may signal.
        // Waiting for the child afterwards keeps it from staying behind as a zombie.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
    }
    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    const std::string& cert() const { return cert_; }

private:
    std::string cert_;
    int port_ = 0;
    pid_t pid_ = -1;
    int output_ = -1;  // its standard output, kept open so that its later lines find a reader
};

TEST_F(HttpClientTest, HttpsRefusesAnUntrustedCertificate) {
    // The process id keeps test programs that run at the same time from sharing a folder.
    auto folder = std::filesystem::temp_directory_path() / ("tovinka-tls-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        // Lives in an inner block, so the server has ended before the folder with its key and
        // certificate is deleted.
        SelfSignedServer tls(folder.string());
        if (!tls.running()) GTEST_SKIP() << "the openssl tool is not available";
        std::string address = "https://127.0.0.1:" + std::to_string(tls.port()) + "/";
        std::optional<HttpResponse> untrusted, trusted;
        // The certificate is signed with its own key, so no authority the client already knows
        // vouches for it, and the request must fail as a security error.
        client.postForm(address, {}, 5000, [&](const HttpResponse& r) { untrusted = r; });
        pumpUntil([&] { return untrusted.has_value(); });
        ASSERT_TRUE(untrusted);
        EXPECT_EQ(untrusted->error, HttpError::Security) << untrusted->detail;

        // Trusted, the handshake passes and the tool's test server answers a page request with its status page.
        client.setCaBundle(tls.cert());
        client.get(address, 5000, [&](const HttpResponse& r) { trusted = r; });
        pumpUntil([&] { return trusted.has_value(); });
        ASSERT_TRUE(trusted);
        EXPECT_TRUE(trusted->ok()) << toString(trusted->error) << " " << trusted->detail;
        EXPECT_EQ(trusted->status, 200);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tovinka::platform
