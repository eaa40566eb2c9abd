#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/files/Files.h"
#include "platform/net/FormCoding.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "system/MySqlLite.h"
#include "support/TransferServerProcess.h"
#include "support/WireWait.h"

namespace tovinka::testing {

// Two storage folders (the old and the new device), a transfer server, and the loop that drives
// timers, HTTP and events on the virtual clock.
class TransferFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"old", "new", "server"})
            std::filesystem::create_directories(root + "/" + name);
        platform::Clock::instance().reset(platform::Clock::Mode::Virtual);
        resetPlatform();
        platform::Files::instance().setFreeSpaceOverride(uint64_t{1} << 34);
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const auto& line : platform::Log::history()) std::cerr << line << "\n";
        }
        closeStore();
        server.stop();
        resetPlatform();
        folder.clear();
    }

    void startServer(const std::vector<std::string>& extraArgs = {}) {
        ASSERT_TRUE(server.start(root + "/server", extraArgs)) << "the transfer server did not start";
    }

    // Opens the store of a device folder ("old" or "new"), as a start of the game there does.
    system::MySqlLite& openStore(const std::string& device) {
        system::MySqlLite::disposeAll();
        platform::Files::instance().configure(root + "/" + device, TOVINKA_TEST_ASSETS);
        return *system::MySqlLite::getLocal("tovinka");
    }
    void closeStore() { system::MySqlLite::disposeAll(); }
    std::string savePath(const std::string& device) const { return root + "/" + device + "/tovinkaDB.db"; }
    static std::string fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // One pass of the loop: the clock moves on, due timers fire, HTTP is polled and events delivered.
    void pump(int64_t ms) {
        platform::Clock::instance().advance(ms);
        platform::TimerQueue::instance().runDue(platform::Clock::instance().monotonicMs());
        platform::EventQueue::instance().drain();
    }
    // Loops (1 virtual ms a pass, waiting on the wire while a request is out, so no 5 s time-out passes)
    // until the condition holds; false when it did not within 4 virtual seconds with nothing on the wire.
    bool waitFor(const std::function<bool()>& condition) {
        return passUntil(condition, [this] { pump(1); }, 4000);
    }

    TempFolder folder{"tovinka-transfer"};
    const std::string root = folder.path();
    TransferServerProcess server;
};

}  // namespace tovinka::testing

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tovinka::testing {

// An in-process HTTP server whose replies a test sets per path; a path can be made to hold its reply
// until released.
class FakeServer {
public:
    using Answer = std::function<void(const std::string& body, httplib::Response&)>;

    FakeServer() {
        // Bodies come through a content reader: httplib's own form parsing stops at 8 KB.
        server_.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response,
                                      const httplib::ContentReader& reader) {
            std::string body;
            reader([&](const char* data, size_t length) {
                body.append(data, length);
                return true;
            });
            Answer answer;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ++hits_[request.path];
                if (held_.count(request.path))
                    released_.wait(lock, [&] { return !held_.count(request.path); });
                const auto it = answers_.find(request.path);
                if (it != answers_.end()) answer = it->second;
            }
            if (answer) {
                answer(body, response);
            } else {
                response.status = 404;
            }
        });
        // One request per connection, so that stopping never waits for an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        url = "http://127.0.0.1:" + std::to_string(port);
    }
    ~FakeServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            held_.clear();
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    void answer(const std::string& path, Answer reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[path] = std::move(reply);
    }
    void answerText(const std::string& path, const std::string& body, int status = 200) {
        answer(path, [body, status](const std::string&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "text/plain");
        });
    }
    void hold(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        held_.insert(path);
    }
    void release(const std::string& path) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            held_.erase(path);
        }
        released_.notify_all();
    }
    int hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_[path];
    }

    int port = 0;
    std::string url;

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, Answer> answers_;
    std::set<std::string> held_;
    std::map<std::string, int> hits_;
};

}  // namespace tovinka::testing
