#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tovinka::transfer {

// What the transfer server is started with. The limits have safe defaults; tests shorten the times.
struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db = "tovinka-transfer.db";
    std::string log;
    long long ttlSeconds = 7 * 24 * 3600;
    // The request log is moved aside to "<log>.1" at this size, as the game's own log is.
    uint64_t logLimitBytes = 5u << 20;
    // The request line and headers must have arrived this long after the connection was accepted.
    int64_t headMs = 10'000;
    // The whole request, reply included, must be done this long after the connection was accepted.
    int64_t requestMs = 600'000;
    // After the head, every window of this much time spent waiting on the client must move this many
    // bytes a second; a slower client is cut.
    int64_t minBytesPerSecond = 16 << 10;
    int64_t rateWindowMs = 3'000;
    // No single wait on a client's socket lasts longer than this.
    int64_t idleMs = 5'000;
    // How long a large body waits for an upload slot before the client is told the server is busy;
    // longer than a rate window, so that a real upload outwaits the slow clients cut for their rate.
    int64_t slotWaitMs = 5'000;
    // A 20 MB save as Base64 plus the other fields and their escaping.
    uint64_t maxBodyBytes = 96u << 20;
    // Connections open at once; at the limit the oldest one still sending its head is cut.
    size_t maxConnections = 256;

    static constexpr const char* kUsage =
        "usage: tovinka-transfer-server [--host H] [--port N] [--db FILE] [--log FILE] [--ttl-seconds S]\n"
        "         [--log-limit-bytes N] [--head-ms MS] [--request-ms MS] [--min-bytes-per-second N]\n"
        "         [--rate-window-ms MS] [--idle-ms MS] [--slot-wait-ms MS] [--max-body-bytes N]\n"
        "         [--max-connections N]\n"
        "\n"
        "Keeps uploaded saves until they are withdrawn, received or expired (--ttl-seconds, default a "
        "week).\n"
        "--port 0 picks a free port; the first line on standard output is \"listening on http://H:PORT\".\n"
        "--log appends one JSON line per request (capped at --log-limit-bytes, one previous part \".1\").\n"
        "A request's head must arrive within --head-ms (10000) and the whole request end within "
        "--request-ms\n"
        "(600000); after the head a client must move --min-bytes-per-second (16384) over every\n"
        "--rate-window-ms (3000) of waiting, and no single wait may last --idle-ms (5000). Bodies above\n"
        "64 KB take one of 4 upload slots (one per client address), waiting up to --slot-wait-ms (5000);\n"
        "bodies above --max-body-bytes (100663296) are refused. At --max-connections (256) open\n"
        "connections the oldest one still sending its head is cut.\n";

    // The settings of a command line; nullopt when an option is unknown or its value is bad.
    static std::optional<ServerSettings> parse(int argc, char** argv);
    // Whether the command line asks for the usage (--help or -h).
    static bool asksForHelp(int argc, char** argv);
};

}  // namespace tovinka::transfer
