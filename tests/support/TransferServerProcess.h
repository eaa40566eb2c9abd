#pragma once

#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/net/FormCoding.h"

extern char** environ;

namespace tovinka::testing {

// The transfer server as a child process on 127.0.0.1 and a free port, with its request log.
class TransferServerProcess {
public:
    // Starts the server with its database and log in `folder`; false when it did not come up.
    bool start(const std::string& folder, const std::vector<std::string>& extraArgs = {}) {
        logPath = folder + "/requests.log";
        std::vector<std::string> args = {std::string(TOVINKA_BINARY_DIR) + "/tovinka-transfer-server",
                                         "--port",
                                         "0",
                                         "--db",
                                         folder + "/server.db",
                                         "--log",
                                         logPath};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            pid_ = 0;
            return false;
        }
        std::string line;
        pollfd fd{out[0], POLLIN, 0};
        char c = 0;
        while (line.find('\n') == std::string::npos && poll(&fd, 1, -1) > 0 && read(out[0], &c, 1) == 1)
            line += c;
        close(out[0]);
        const std::string prefix = "listening on ";
        if (line.rfind(prefix, 0) != 0) return false;
        url = line.substr(prefix.size(), line.find('\n') - prefix.size());
        port = std::stoi(url.substr(url.rfind(':') + 1));
        return true;
    }
    // Stops the server and waits for it.
    void stop() {
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }
    ~TransferServerProcess() { stop(); }

    // The logged requests: target, path and fields (name, value) in order.
    struct Request {
        std::string target;
        std::string path;
        std::vector<std::pair<std::string, std::string>> fields;
        std::string field(const std::string& name) const {
            for (const auto& [key, value] : fields) {
                if (key == name) return value;
            }
            return "";
        }
        std::vector<std::string> names() const {
            std::vector<std::string> list;
            for (const auto& pair : fields) list.push_back(pair.first);
            return list;
        }
    };
    std::vector<Request> requests() const {
        std::vector<Request> list;
        std::ifstream in(logPath);
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line);
            Request request{json["target"], json["path"], {}};
            for (const auto& pair : json["fields"]) request.fields.emplace_back(pair[0], pair[1]);
            list.push_back(std::move(request));
        }
        return list;
    }

    // Posts a form straight to the server (to plant a save); the reply's pairs.
    std::map<std::string, std::string> post(const std::string& path,
                                            const platform::FormCoding::Pairs& fields) const {
        httplib::Client client("127.0.0.1", port);
        // A loaded machine runs the sanitizer-built server slowly; a plant must not time out.
        client.set_read_timeout(60);
        client.set_write_timeout(60);
        auto result = client.Post(("/" + path).c_str(), platform::FormCoding::encode(fields),
                                  "application/x-www-form-urlencoded");
        std::map<std::string, std::string> reply;
        if (!result) return reply;
        if (auto pairs = platform::FormCoding::decode(result->body)) {
            for (auto& [key, value] : *pairs) reply[key] = value;
        }
        return reply;
    }

    // A memory figure of the running server in KB ("VmRSS" now, "VmHWM" its peak); 0 when unknown.
    long memoryKb(const std::string& field) const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
        }
        return 0;
    }

    std::string url;
    int port = 0;
    std::string logPath;

private:
    pid_t pid_ = 0;
};

}  // namespace tovinka::testing
