/*
 * Turns the command line into settings by overwriting the defaults option by option. Options come
 * as a name followed by a value, and a missing value, an unknown name or a number below its
 * minimum gives nullopt, not half-applied settings. A repeated option keeps its last value. parse
 * treats --help as a bad option, so asksForHelp has to be asked first.
 */
#include "ServerSettings.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace tovinka::transfer {
namespace {

// A whole number of the text, nullopt unless the text is all digits (a sign only where allowed).
std::optional<long long> number(const std::string& text) {
    size_t used = 0;
    try {
        const long long value = std::stoll(text, &used);
        // stoll stops at the first character it cannot use: "80x" gives 80 with used at 2 of 3,
        // and is refused.
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        // stoll throws when the text does not start with a number and when the number does not fit
        // a long long.
        return std::nullopt;
    }
}

}  // namespace

bool ServerSettings::asksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") return true;
    }
    return false;
}

std::optional<ServerSettings> ServerSettings::parse(int argc, char** argv) {
    ServerSettings s;
    // Each numeric option with its smallest allowed value and where it goes.
    const std::map<std::string, std::pair<long long, std::function<void(long long)>>> numbers = {
        {"--port", {0, [&](long long v) { s.port = static_cast<int>(v); }}},
        {"--ttl-seconds", {0, [&](long long v) { s.ttlSeconds = v; }}},
        {"--log-limit-bytes", {1, [&](long long v) { s.logLimitBytes = static_cast<uint64_t>(v); }}},
        {"--head-ms", {1, [&](long long v) { s.headMs = v; }}},
        {"--request-ms", {1, [&](long long v) { s.requestMs = v; }}},
        {"--min-bytes-per-second", {0, [&](long long v) { s.minBytesPerSecond = v; }}},
        {"--rate-window-ms", {1, [&](long long v) { s.rateWindowMs = v; }}},
        {"--idle-ms", {1, [&](long long v) { s.idleMs = v; }}},
        {"--slot-wait-ms", {0, [&](long long v) { s.slotWaitMs = v; }}},
        {"--max-body-bytes", {1, [&](long long v) { s.maxBodyBytes = static_cast<uint64_t>(v); }}},
        {"--max-connections", {1, [&](long long v) { s.maxConnections = static_cast<size_t>(v); }}},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        // The extra step consumes the value, so the loop moves by pairs and a value is not looked
        // up as an option.
        const std::string value = argv[++i];
        if (option == "--host") {
            s.host = value;
        } else if (option == "--db") {
            s.db = value;
        } else if (option == "--log") {
            s.log = value;
        } else if (const auto it = numbers.find(option); it != numbers.end()) {
            const auto parsed = number(value);
            // The minimum also keeps out negative numbers: "--port 0" passes, while "--head-ms 0"
            // and "--idle-ms -5" do not.
            if (!parsed || *parsed < it->second.first) return std::nullopt;
            it->second.second(*parsed);
        } else {
            return std::nullopt;
        }
    }
    if (s.port > 65535) return std::nullopt;
    return s;
}

}  // namespace tovinka::transfer
