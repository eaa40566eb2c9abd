#pragma once

#include <httplib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace tovinka::transfer {

// The limits one connection is held to.
struct ConnectionLimits {
    std::chrono::milliseconds head;
    std::chrono::milliseconds request;
    int64_t minBytesPerSecond;
    std::chrono::milliseconds rateWindow;
    // No single wait on the socket lasts longer than this.
    std::chrono::milliseconds idle;
};

// One accepted connection as httplib reads and writes it, held to deadlines rather than only to a
// timeout per read: the head must arrive by the head deadline, the whole exchange end by the request
// deadline, and after the head every rate window of waiting must move the minimum rate.
class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionStream(int socket, const ConnectionLimits& limits);

    // The head has been read; from now on the minimum rate applies.
    void endHead() { inHead_ = false; }
    bool inHead() const { return inHead_; }
    // Ends the connection from another thread: its waits return at once and its reads see the end.
    void cut();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

private:
    // Waits until the socket is ready for `events`; false when a deadline, the idle limit or the
    // minimum rate ended the connection.
    bool await(short events);
    // Counts bytes moved and, at the end of each rate window of waiting, checks the rate.
    bool account(size_t bytes);

    int socket_;
    ConnectionLimits limits_;
    Clock::time_point accepted_;
    std::atomic<bool> inHead_{true};
    std::atomic<bool> cut_{false};
    Clock::duration waitedInWindow_{};
    int64_t bytesInWindow_ = 0;
    // The head is read a byte at a time; reads are served from here.
    std::array<char, 16 << 10> buffer_{};
    size_t bufferStart_ = 0;
    size_t bufferEnd_ = 0;
};

}  // namespace tovinka::transfer
