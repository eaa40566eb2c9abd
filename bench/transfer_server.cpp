// The transfer server under abuse, at full sizes and with its default limits. For each abuse: the
// answer time of a normal key request asked while the abuse runs (goal: under a second) and the
// server's peak memory against its bound (the upload slots times the body limit, plus a margin).
//
//   header trickle     64 connections sending their heads a byte a second
//   body trickle       4 clients holding the upload slots with bodies sent a byte at a time, while a
//                      real 1 MB upload from another client waits for a slot
//   many fields        a 24 MB form body of tiny fields
//   parallel downloads 24 clients downloading a 90 MB save at once
//   parallel uploads   24 clients uploading 90 MB saves at once

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/FormCoding.h"

namespace {

using Clock = std::chrono::steady_clock;
using tovinka::platform::FormCoding;

// Four upload slots of 96 MB each and 32 MB of margin make 416 MB. The figure is only reported
// beside the measured peak; no code here compares the two.
constexpr double kBoundMb = 4 * 96 + 32;

// The real server on a free port of loopback, stopped when the benchmark ends.
class ServerProcess {
public:
    // The port comes from the server itself: it is started with port 0, its standard output goes
    // into a pipe, and the first line it prints is parsed. The constructor blocks until that line
    // arrives or the pipe closes. After a failure port_ stays 0.
    ServerProcess() {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tovinka-bench-server-XXXXXX";
        dir_ = mkdtemp(pattern);
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            const std::string exe = std::string(TOVINKA_BINARY_DIR) + "/tovinka-transfer-server";
            const std::string db = dir_ + "/t.db";
            execl(exe.c_str(), "tovinka-transfer-server", "--port", "0", "--db", db.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit leaves the child without flushing stdio buffers
            // or running exit handlers copied from the benchmark process.
            _exit(127);
        }
        // The parent must drop its own copy of the write end. Otherwise fgets would never see end
        // of file if the server died before printing a line.
        close(out[1]);
        FILE* reader = fdopen(out[0], "r");
        char line[256] = {};
        if (reader && std::fgets(line, sizeof line, reader)) {
            const std::string text = line;
            // Takes the number after the last colon, so a line ending in ":40123" gives 40123;
            // atoi stops at the newline. A line without a colon is parsed from its start, because
            // npos + 1 wraps to 0.
            port_ = std::atoi(text.substr(text.rfind(':') + 1).c_str());
        }
        if (reader) std::fclose(reader);
    }
    ~ServerProcess() {
        // The guard matters because pid_ is -1 when pipe or fork failed, and kill with -1 signals
        // every process the user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Waiting reaps the child and makes sure it has let go of its database before the
            // folder is deleted.
            waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove_all(dir_);
    }
    int port() const { return port_; }
    // The peak resident memory of the server so far, in MB.
    double peakMb() const {
        // Works only while the server process exists, so it has to be called before the destructor
        // stops it.
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            // The kernel gives this value in kB and atof skips the blanks after the six-character
            // label: 204800 kB comes back as 200.
            if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
        }
        return 0;
    }

private:
    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// A connection from a loopback address of its own, so that the server sees distinct clients.
int connectFrom(int port, const std::string& from) {
    // The caller owns the returned descriptor and closes it. On failure the result is -1, on which
    // send and recv fail at once, so the helpers below simply stop.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the kernel pick a free source port at bind.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // bind has to come before connect, since it fixes the source address that the server will see.
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Loops because send may accept only part of the data. MSG_NOSIGNAL turns a connection closed by
// the server into a false result instead of a SIGPIPE that would end the whole benchmark.
bool sendAll(int fd, const char* data, size_t size) {
    for (size_t sent = 0; sent < size;) {
        const ssize_t n = send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Collects headers and body together until the peer closes or recv fails. It does not look at
// Content-Length, so it returns only once the connection is over.
std::string readAll(int fd) {
    std::string text;
    char buffer[1 << 16];
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

// The length is announced as given and not tied to any body, which lets the body trickle promise
// far more than it sends.
std::string head(const std::string& path, size_t length) {
    return "POST /ikou_ver2/" + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(length) + "\r\n\r\n";
}

// Writes the number in base 26 into the last two letters, so 0 to 675 give distinct lowercase ids.
// For example 600 is 23 * 26 + 2 and ends in "xc".
std::string userId(int number) {
    std::string id = "abcdefghijklmnop";
    id[14] = static_cast<char>('a' + number / 26);
    id[15] = static_cast<char>('a' + number % 26);
    return id;
}

// An empty map stands for both a failed exchange and a body that does not decode, so callers test
// for a field and not for an error. If a key repeats, its last value wins.
std::map<std::string, std::string> post(int port, const std::string& path, const FormCoding::Pairs& fields) {
    httplib::Client client("127.0.0.1", port);
    // Long limits, because the same helper also carries the 90 MB save that prepares the download
    // case.
    client.set_read_timeout(120, 0);
    client.set_write_timeout(120, 0);
    std::map<std::string, std::string> reply;
    const auto result = client.Post(("/ikou_ver2/" + path).c_str(), FormCoding::encode(fields),
                                    "application/x-www-form-urlencoded");
    if (!result) return reply;
    if (auto pairs = FormCoding::decode(result->body)) {
        for (auto& [key, value] : *pairs) reply[key] = value;
    }
    return reply;
}

std::pair<std::string, std::string> issue(int port, int user) {
    auto issued = post(port, "get_savekey.php", {{"app_id", "163"}, {"kv_user_id", userId(user)}});
    // A missing field is read through operator[] and becomes an empty string, so a refused request
    // yields a pair of empty strings.
    return {issued["savekey"], issued["rand_id"]};
}

// A save text in the Base64 alphabet.
std::string saveText(size_t size) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text(size, 'A');
    // 7919 leaves 47 modulo 64, which is odd, so each full run of 64 positions uses every letter
    // once; i / 64 shifts the next run by one. Position 0 gives 'A', 1 gives 'v' and 64 gives 'B'.
    // The text contains '+', which has a meaning of its own in form bodies, so it has to be
    // escaped before sending.
    for (size_t i = 0; i < size; ++i) text[i] = alphabet[(i * 7919 + i / 64) % alphabet.size()];
    return text;
}

// Runs the abuse on threads of its own and, while it runs, times normal key requests; reports the
// worst answer time and the server's peak memory.
void measure(benchmark::State& state, const std::function<void(ServerProcess&, std::atomic<bool>& stop,
                                                               std::vector<std::thread>& abusers)>& abuse) {
    for (auto _ : state) {
        ServerProcess server;
        std::atomic<bool> stop{false};
        std::vector<std::thread> abusers;
        // Runs on this thread: it may prepare keys or saves first, then must return with its
        // threads added. Those threads may keep references to stop, but need the port by value or
        // a server that outlives them.
        abuse(server, stop, abusers);
        double worst = 0;
        int unanswered = 0;
        for (int i = 0; i < 10; ++i) {
            // The pause before each request also gives the abusers time to get going before the
            // first one is timed.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const auto start = Clock::now();
            // Users 600 to 609 are not used by any abuse. A failed exchange has no res_stat, so it
            // counts as unanswered, and its time still enters the worst case.
            if (post(server.port(), "get_savekey.php",
                     {{"app_id", "163"}, {"kv_user_id", userId(600 + i)}})["res_stat"] != "ok")
                ++unanswered;
            worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
        }
        // The threads must be joined before stop and server go out of scope. One blocked in a read
        // notices the flag only after that read ends.
        stop = true;
        for (auto& t : abusers) t.join();
        // With manual time the benchmark reports the slowest answer and not the length of the run.
        state.SetIterationTime(worst);
        state.counters["normal_worst_ms"] = worst * 1000;
        state.counters["normal_unanswered"] = unanswered;
        // Read after the join, to include the whole abuse, and before the server is destroyed at
        // the end of this pass.
        state.counters["server_peak_MB"] = server.peakMb();
        state.counters["bound_MB"] = kBoundMb;
    }
}

void BM_HeaderTrickle(benchmark::State& state) {
    measure(state, [](ServerProcess& server, std::atomic<bool>& stop, std::vector<std::thread>& abusers) {
        for (int i = 0; i < 64; ++i) {
            abusers.emplace_back([&stop, port = server.port()] {
                const int fd = connectFrom(port, "127.0.0.1");
                // The X-Slow line never gets its line end, so the head stays unfinished however
                // many letters follow.
                const std::string start = "POST /ikou_ver2/get_savekey.php HTTP/1.1\r\nX-Slow: ";
                sendAll(fd, start.data(), start.size());
                while (!stop && sendAll(fd, "a", 1)) std::this_thread::sleep_for(std::chrono::seconds(1));
                close(fd);
            });
        }
    });
}
BENCHMARK(BM_HeaderTrickle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BodyTrickle(benchmark::State& state) {
    // Declared outside measure because the upload thread writes it; the value is read only after
    // measure has joined that thread.
    std::atomic<double> uploadMs{0};
    measure(state, [&](ServerProcess& server, std::atomic<bool>& stop, std::vector<std::thread>& abusers) {
        for (int i = 0; i < 4; ++i) {
            abusers.emplace_back([&stop, i, port = server.port()] {
                const int fd = connectFrom(port, "127.0.0." + std::to_string(2 + i));
                // Announces 52,428,800 bytes. At one byte every 100 ms the body cannot finish
                // during the run, so the request stays open.
                const std::string start = head("save_json.php", 50u << 20) + "jsonStr=";
                sendAll(fd, start.data(), start.size());
                while (!stop && sendAll(fd, "A", 1))
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                close(fd);
            });
        }
        // Lets the four trickling clients send their heads first, so that the real upload meets
        // occupied slots.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The key is requested while the capture is built, on the measuring thread, so it is ready
        // before the upload starts and is not part of its time.
        abusers.emplace_back([&uploadMs, key = issue(server.port(), 1), port = server.port()] {
            const std::string body = FormCoding::encode({{"jsonStr", saveText(1u << 20)},
                                                         {"savekey", key.first},
                                                         {"rand_id", key.second},
                                                         {"app_id", "163"}});
            const auto start = Clock::now();
            const int fd = connectFrom(port, "127.0.0.9");
            const std::string request = head("save_json.php", body.size()) + body;
            sendAll(fd, request.data(), request.size());
            const bool ok = readAll(fd).find("res_stat=ok") != std::string::npos;
            close(fd);
            // -1 marks an upload whose reply lacked res_stat=ok, so it cannot be mistaken for a
            // fast one.
            uploadMs = ok ? std::chrono::duration<double, std::milli>(Clock::now() - start).count() : -1;
        });
    });
    state.counters["real_upload_ms"] = uploadMs.load();
}
BENCHMARK(BM_BodyTrickle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ManyFields(benchmark::State& state) {
    measure(state, [](ServerProcess& server, std::atomic<bool>& stop, std::vector<std::thread>& abusers) {
        for (int i = 0; i < 4; ++i) {
            abusers.emplace_back([&stop, i, port = server.port()] {
                // Each field takes four bytes, so 24 MB hold 6,291,456 of them, all with the same
                // name.
                std::string body;
                while (body.size() < 24u << 20) body += "a=1&";
                const std::string request = head("save_json.php", body.size()) + body;
                while (!stop) {
                    const int fd = connectFrom(port, "127.0.0." + std::to_string(2 + i));
                    sendAll(fd, request.data(), request.size());
                    readAll(fd);
                    close(fd);
                }
            });
        }
    });
}
BENCHMARK(BM_ManyFields)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ParallelDownloads(benchmark::State& state) {
    measure(state, [](ServerProcess& server, std::atomic<bool>& stop, std::vector<std::thread>& abusers) {
        const auto key = issue(server.port(), 2);
        // One save is stored before any thread starts, so every download asks for the same user's
        // data.
        post(server.port(), "save_json.php",
             {{"jsonStr", saveText(90u << 20)},
              {"savekey", key.first},
              {"rand_id", key.second},
              {"app_id", "163"}});
        const std::string body =
            FormCoding::encode({{"savekey", key.first}, {"rand_id", key.second}, {"app_id", "163"}});
        for (int i = 0; i < 24; ++i) {
            abusers.emplace_back([&stop, body, port = server.port()] {
                while (!stop) {
                    const int fd = connectFrom(port, "127.0.0.1");
                    const std::string request = head("save_get.php", body.size()) + body;
                    sendAll(fd, request.data(), request.size());
                    // The reply is held in the benchmark's own memory and does not count in the
                    // server's peak.
                    readAll(fd);
                    close(fd);
                }
            });
        }
    });
}
BENCHMARK(BM_ParallelDownloads)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ParallelUploads(benchmark::State& state) {
    measure(state, [](ServerProcess& server, std::atomic<bool>& stop, std::vector<std::thread>& abusers) {
        // One shared save text; each client sends it with its own key after it.
        static const std::string text = "jsonStr=" + FormCoding::escape(saveText(90u << 20));
        for (int i = 0; i < 24; ++i) {
            abusers.emplace_back([&stop, i, port = server.port()] {
                for (int round = 0; !stop; ++round) {
                    // Each client cycles through eight users of its own: client 0 uses 30 to 37
                    // and client 23 uses 214 to 221, so no two clients share a user.
                    const auto key = issue(port, 30 + i * 8 + round % 8);
                    std::string tail = "&";
                    tail += FormCoding::encode(
                        {{"savekey", key.first}, {"rand_id", key.second}, {"app_id", "163"}});
                    const int fd = connectFrom(port, "127.0.0." + std::to_string(10 + i));
                    // The length must cover both parts, because the shared text and the tail are
                    // sent separately to avoid a 90 MB copy per client.
                    const std::string start = head("save_json.php", text.size() + tail.size());
                    sendAll(fd, start.data(), start.size());
                    sendAll(fd, text.data(), text.size());
                    sendAll(fd, tail.data(), tail.size());
                    readAll(fd);
                    close(fd);
                }
            });
        }
    });
}
BENCHMARK(BM_ParallelUploads)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
