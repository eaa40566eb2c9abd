/*
 * Moves bytes between httplib and one socket without ever blocking outside poll(). Reads and
 * writes both wait in await(), which enforces the deadlines, then try a non-blocking call and wait
 * again if the socket was not ready after all. Once the head has ended, account() weighs the bytes
 * moved against the time spent waiting. Another thread can end it all through the atomic cut_.
 */
#include "ConnectionStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace tovinka::transfer {
namespace {

// An address of another family gives an empty ip and leaves the port as it was.
void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

ConnectionStream::ConnectionStream(int socket, const ConnectionLimits& limits)
    : socket_(socket), limits_(limits), accepted_(Clock::now()) {}

void ConnectionStream::cut() {
    // The flag makes later waits fail at once, and the shutdown wakes a poll() already in
    // progress.
    cut_ = true;
    ::shutdown(socket_, SHUT_RDWR);
}

bool ConnectionStream::await(short events) {
    for (;;) {
        if (cut_) return false;
        const auto now = Clock::now();
        // Both deadlines count from the accept, so the time spent on the head is part of the
        // request's time.
        const auto deadline = accepted_ + (inHead_ ? limits_.head : limits_.request);
        if (now >= deadline) return false;
        auto wait = std::min<Clock::duration>(deadline - now, limits_.idle);
        if (!inHead_) wait = std::min<Clock::duration>(wait, limits_.rateWindow - waitedInWindow_);
        pollfd fd{socket_, events, 0};
        // Rounded up, since 0.4 ms cut to 0 would make the loop spin until the time had passed.
        // The floor of zero matters because poll() takes a negative timeout as no limit.
        const int waitMs = static_cast<int>(
            std::chrono::ceil<std::chrono::milliseconds>(std::max<Clock::duration>(wait, {})).count());
        const int ready = ::poll(&fd, 1, waitMs);
        const auto waited = Clock::now() - now;
        if (ready < 0 && errno != EINTR) return false;
        if (!inHead_) {
            // Only time spent in poll() counts, so the server's own work between reads is not
            // charged to the client. The call with 0 bytes closes a window even when nothing
            // moves.
            waitedInWindow_ += waited;
            if (!account(0)) return false;
        }
        if (ready > 0) return true;
        // A shorter timeout means that a deadline or a rate window was due, which the next pass
        // checks.
        if (ready == 0 && waited >= limits_.idle) return false;
    }
}

bool ConnectionStream::account(size_t bytes) {
    bytesInWindow_ += static_cast<int64_t>(bytes);
    if (waitedInWindow_ < limits_.rateWindow) return true;
    const auto windowMs = std::chrono::duration_cast<std::chrono::milliseconds>(waitedInWindow_).count();
    // Multiplied out to avoid a rounding division: at 1000 bytes per second, a 5000 ms window
    // needs 5000 bytes. Each window starts again from zero, so a fast one does not make up for a
    // slow one.
    const bool fastEnough = bytesInWindow_ * 1000 >= limits_.minBytesPerSecond * windowMs;
    waitedInWindow_ = {};
    bytesInWindow_ = 0;
    return fastEnough;
}

// Bytes already buffered can still be read after a cut.
bool ConnectionStream::is_readable() const {
    return bufferStart_ < bufferEnd_ || !cut_;
}

bool ConnectionStream::is_writable() const {
    return !cut_;
}

// Returns what is buffered, possibly less than asked, and goes to the socket only when the buffer
// is empty. 0 means the peer has finished sending; -1 means an error, a cut or a broken limit.
ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (bufferStart_ == bufferEnd_) {
        for (;;) {
            if (!await(POLLIN)) return -1;
            const ssize_t n = ::recv(socket_, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
            if (n > 0) {
                bufferStart_ = 0;
                bufferEnd_ = static_cast<size_t>(n);
                // Counted on arrival, not when handed out, so body bytes that came in together
                // with the head are not counted.
                if (!inHead_ && !account(static_cast<size_t>(n))) return -1;
                break;
            }
            if (n == 0) return 0;
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
        }
    }
    const size_t n = std::min(size, bufferEnd_ - bufferStart_);
    std::copy_n(buffer_.data() + bufferStart_, n, ptr);
    bufferStart_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    for (;;) {
        if (!await(POLLOUT)) return -1;
        // May send only part, and the count tells the caller where to go on. MSG_NOSIGNAL turns a
        // closed peer into an error instead of a SIGPIPE, which by default ends the process.
        const ssize_t n = ::send(socket_, ptr, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n >= 0) {
            if (!inHead_ && !account(static_cast<size_t>(n))) return -1;
            return n;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
    }
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, ip, port);
}

}  // namespace tovinka::transfer
