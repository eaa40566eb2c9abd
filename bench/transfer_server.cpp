// The transfer server under hostile load: the answer time of a normal request while 20 clients trickle
// their bodies, and the server's peak memory while 24 clients send large bodies at once (declared
// over the upload limit, and just under it).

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
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The real server on a free port of loopback, stopped when the benchmark ends.
class ServerProcess {
public:
    ServerProcess() {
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
            _exit(127);
        }
        close(out[1]);
        FILE* reader = fdopen(out[0], "r");
        char line[256] = {};
        if (reader && std::fgets(line, sizeof line, reader)) {
            const std::string text = line;
            port_ = std::atoi(text.substr(text.rfind(':') + 1).c_str());
        }
        if (reader) std::fclose(reader);
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove_all(dir_);
    }
    int port() const { return port_; }
    // The peak resident memory of the server so far, in MB.
    double peakMb() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
        }
        return 0;
    }

private:
    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string headers(size_t declared) {
    return "POST /ikou_ver2/save_json.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(declared) + "\r\n\r\njsonStr=";
}

// A client that declares a body and sends it one byte at a time, until told to stop.
void trickle(int port, size_t declared, const std::atomic<bool>& stop) {
    const int fd = connectTo(port);
    if (fd < 0) return;
    const std::string head = headers(declared);
    send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    while (!stop) {
        if (send(fd, "A", 1, MSG_NOSIGNAL) != 1) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    close(fd);
}

// A client that declares a body and sends it as fast as the server takes it.
void flood(int port, size_t declared) {
    const int fd = connectTo(port);
    if (fd < 0) return;
    const std::string head = headers(declared);
    send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    const std::string block(1 << 16, 'A');
    for (size_t sent = head.size(); sent < declared;) {
        const ssize_t n = send(fd, block.data(), std::min(block.size(), declared - sent), MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    close(fd);
}

bool keyRequest(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    const auto result = client.Post("/ikou_ver2/get_savekey.php?", "app_id=163&kv_user_id=abcdefghijklmnop",
                                    "application/x-www-form-urlencoded");
    return result && result->status == 200 && result->body.find("res_stat=ok") != std::string::npos;
}

void BM_KeyRequestWhileTwentyClientsTrickle(benchmark::State& state) {
    ServerProcess server;
    std::atomic<bool> stop{false};
    std::vector<std::thread> slow;
    for (int i = 0; i < 20; ++i) slow.emplace_back(trickle, server.port(), 50'000, std::cref(stop));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    double worst = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!keyRequest(server.port())) state.SkipWithError("no answer");
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    stop = true;
    for (auto& t : slow) t.join();
    state.counters["worst_ms"] = worst * 1000;
    state.counters["server_peak_MB"] = server.peakMb();
}
BENCHMARK(BM_KeyRequestWhileTwentyClientsTrickle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// 24 clients at once with bodies of the size given in MB; a normal request is answered meanwhile.
void BM_PeakMemoryUnderTwentyFourLargeBodies(benchmark::State& state) {
    const size_t declared = static_cast<size_t>(state.range(0)) << 20;
    for (auto _ : state) {
        ServerProcess server;
        std::vector<std::thread> clients;
        const auto start = Clock::now();
        for (int i = 0; i < 24; ++i) clients.emplace_back(flood, server.port(), declared);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto asked = Clock::now();
        const bool answered = keyRequest(server.port());
        const double answerSeconds = std::chrono::duration<double>(Clock::now() - asked).count();
        for (auto& t : clients) t.join();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!answered) state.SkipWithError("no answer during the upload");
        state.counters["answer_ms"] = answerSeconds * 1000;
        state.counters["server_peak_MB"] = server.peakMb();
    }
}
BENCHMARK(BM_PeakMemoryUnderTwentyFourLargeBodies)
    ->Arg(120)
    ->Arg(90)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
