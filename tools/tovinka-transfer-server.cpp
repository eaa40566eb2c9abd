// The game server side of the save transfer: issues save keys and ids, keeps uploaded saves until
// they are withdrawn, received and confirmed, or expired. One SQLite file holds the pending transfers.
//
//   tovinka-transfer-server [--host H] [--port N] [--db FILE] [--log FILE] [--ttl-seconds S]
//
// --port 0 picks a free port; the first line on stdout is "listening on http://H:PORT". --log appends
// one JSON line per request (raw target and form fields; a jsonStr is logged by its length).
#include <httplib.h>
#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/FormCoding.h"

namespace {

using tovinka::platform::FormCoding;

constexpr size_t kKeyLength = 8;
constexpr size_t kIdLength = 4;
constexpr size_t kUserIdLength = 16;
// A 20 MB save as Base64 plus the other fields and their escaping.
constexpr size_t kMaxBodyBytes = 96u << 20;
// Bodies above this size (saves, not key requests) need one of the few upload slots, so that memory
// stays bounded by the slots times the limit however many clients send at once.
constexpr size_t kSmallBodyBytes = 64u << 10;
constexpr std::ptrdiff_t kUploadSlots = 4;
constexpr auto kSlotWait = std::chrono::seconds(2);
// Enough workers that clients trickling their bodies never hold all of them.
constexpr size_t kWorkers = 48;
// Each read and write of a socket, and a whole body, must finish within these.
constexpr time_t kSocketTimeoutSeconds = 5;
constexpr auto kBodyDeadline = std::chrono::seconds(60);
// Expired transfers are swept at most this often (through the index on created_ms).
constexpr int64_t kSweepEveryMs = 60'000;

struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db = "tovinka-transfer.db";
    std::string log;
    long long ttlSeconds = 7 * 24 * 3600;
};

int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool isCode(const std::string& text, size_t length, bool lettersOnly = false) {
    if (text.size() != length) return false;
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && !lettersOnly)) return false;
    }
    return true;
}

bool isAppId(const std::string& text) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A reply of URL-encoded pairs.
std::string reply(const FormCoding::Pairs& pairs) {
    return FormCoding::encode(pairs);
}

std::string refusal(const std::string& reason) {
    return reply({{"res_stat", "ng"}, {"reason", reason}});
}

// The pending transfers, behind one lock (the HTTP server answers on several threads).
class TransferStore {
public:
    bool open(const std::string& path, std::string& error) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
        const bool made =
            exec("CREATE TABLE IF NOT EXISTS transfers (savekey TEXT PRIMARY KEY, rand_id TEXT NOT NULL, "
                 "app_id TEXT NOT NULL, user_id TEXT NOT NULL, state TEXT NOT NULL, json TEXT, "
                 "created_ms INTEGER NOT NULL)",
                 {}) &&
            exec("CREATE INDEX IF NOT EXISTS transfers_created ON transfers (created_ms)", {});
        if (!made) error = sqlite3_errmsg(db_);
        return made;
    }
    ~TransferStore() { sqlite3_close(db_); }

    std::mutex mutex;

    // Runs one statement with text parameters; false on failure.
    bool exec(const std::string& sql, const std::vector<std::string>& params) {
        return query(sql, params, nullptr);
    }
    // Runs one statement; `row` (when given) receives each row's columns as texts.
    bool query(const std::string& sql, const std::vector<std::string>& params,
               const std::function<void(const std::vector<std::string>&)>& row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            std::cerr << "transfer server: " << sqlite3_errmsg(db_) << "\n";
            return false;
        }
        for (size_t i = 0; i < params.size(); ++i) {
            // The parameters outlive the statement: no copy of an uploaded save.
            sqlite3_bind_text64(statement, static_cast<int>(i + 1), params[i].c_str(), params[i].size(),
                                SQLITE_STATIC, SQLITE_UTF8);
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<std::string> columns;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = sqlite3_column_text(statement, c);
                columns.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                                     static_cast<size_t>(sqlite3_column_bytes(statement, c)));
            }
            if (row) row(columns);
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) std::cerr << "transfer server: " << sqlite3_errmsg(db_) << "\n";
        return rc == SQLITE_DONE;
    }
    int changes() const { return sqlite3_changes(db_); }

private:
    sqlite3* db_ = nullptr;
};

class TransferServer {
public:
    TransferServer(Options options, TransferStore& store) : options_(std::move(options)), store_(store) {}

    bool openLog(std::string& error) {
        if (options_.log.empty()) return true;
        log_.open(options_.log, std::ios::app);
        if (!log_) error = "cannot open the log " + options_.log;
        return static_cast<bool>(log_);
    }

    // The reply to one request of the game.
    std::string answer(const std::string& path, const FormCoding::Pairs& fields) {
        static const std::string none;
        auto get = [&](const char* name) -> const std::string& {
            for (const auto& [key, value] : fields) {
                if (key == name) return value;
            }
            return none;
        };
        const std::string appId = get("app_id");
        if (!isAppId(appId)) return refusal("bad_app_id");
        std::lock_guard<std::mutex> lock(store_.mutex);
        const int64_t now = nowMs();
        if (now - lastSweepMs_ >= kSweepEveryMs) {
            lastSweepMs_ = now;
            store_.exec("DELETE FROM transfers WHERE created_ms < ?",
                        {std::to_string(now - options_.ttlSeconds * 1000)});
        }
        if (path == "/ikou_ver2/get_savekey.php") return issue(appId, get("kv_user_id"));
        const std::string key = get("savekey");
        const std::string id = get("rand_id");
        if (!isCode(key, kKeyLength) || !isCode(id, kIdLength)) return refusal("bad_key");
        const std::optional<Row> row = find(key, id, appId);
        if (!row) return refusal("not_found");
        if (path == "/ikou_ver2/save_json.php") {
            if (row->state != "issued") return refusal("already_uploaded");
            store_.exec("UPDATE transfers SET json = ?, state = 'uploaded' WHERE savekey = ?",
                        {get("jsonStr"), key});
            return reply({{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}});
        }
        if (path == "/ikou_ver2/save_can.php") {
            if (row->state == "confirmed") return refusal("already_received");
            store_.exec("DELETE FROM transfers WHERE savekey = ?", {key});
            return reply({{"res_stat", "ok"}});
        }
        if (row->state == "issued") return refusal("not_uploaded");
        if (path == "/ikou_ver2/save_get.php") {
            return reply({{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}, {"jsonStr", row->json}});
        }
        if (path == "/ikou_ver2/save_check.php") {
            if (get("jsonStr") != row->json) return refusal("mismatch");
            store_.exec("UPDATE transfers SET state = 'confirmed' WHERE savekey = ?", {key});
            return reply({{"res_stat", "ok"}});
        }
        if (path == "/ikou_ver2/save_comp.php") {
            if (row->state != "confirmed") return refusal("not_confirmed");
            store_.exec("DELETE FROM transfers WHERE savekey = ?", {key});
            return reply({{"res_stat", "ok"}});
        }
        return refusal("unknown_path");
    }

    void logRequest(const httplib::Request& request, const std::optional<FormCoding::Pairs>& fields) {
        if (!log_.is_open()) return;
        nlohmann::json line;
        line["method"] = request.method;
        line["target"] = request.target;
        line["path"] = request.path;
        nlohmann::json list = nlohmann::json::array();
        if (fields) {
            for (const auto& [key, value] : *fields) {
                list.push_back(
                    {key, key == "jsonStr" ? "<" + std::to_string(value.size()) + " chars>" : value});
            }
        }
        line["fields"] = list;
        std::lock_guard<std::mutex> lock(logMutex_);
        log_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        log_.flush();
    }

private:
    struct Row {
        std::string state;
        std::string json;
    };

    std::optional<Row> find(const std::string& key, const std::string& id, const std::string& appId) {
        std::optional<Row> found;
        // Rows past their time count as gone even before the next sweep removes them.
        const std::string oldest = std::to_string(nowMs() - options_.ttlSeconds * 1000);
        store_.query(
            "SELECT state, json FROM transfers WHERE savekey = ? AND rand_id = ? AND app_id = ? AND created_ms >= ?",
            {key, id, appId, oldest}, [&](const std::vector<std::string>& columns) {
                         found = Row{columns[0], columns[1]};
                     });
        return found;
    }

    std::string issue(const std::string& appId, const std::string& userId) {
        if (!isCode(userId, kUserIdLength, true)) return refusal("bad_user_id");
        // A new send of the same player drops the keys that never received an upload.
        store_.exec("DELETE FROM transfers WHERE user_id = ? AND app_id = ? AND state = 'issued'",
                    {userId, appId});
        static const std::string keyLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
        std::uniform_int_distribution<size_t> keyLetter(0, keyLetters.size() - 1);
        std::uniform_int_distribution<int> digit(0, 9);
        for (int attempt = 0; attempt < 16; ++attempt) {
            std::string key;
            std::string id;
            while (key.size() < kKeyLength) key += keyLetters[keyLetter(random_)];
            while (id.size() < kIdLength) id += static_cast<char>('0' + digit(random_));
            if (store_.exec(
                    "INSERT OR IGNORE INTO transfers (savekey, rand_id, app_id, user_id, state, created_ms) "
                    "VALUES (?, ?, ?, ?, 'issued', ?)",
                    {key, id, appId, userId, std::to_string(nowMs())}) &&
                store_.changes() == 1) {
                return reply({{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}});
            }
        }
        return refusal("busy");
    }

    Options options_;
    TransferStore& store_;
    int64_t lastSweepMs_ = 0;
    std::random_device random_;
    std::ofstream log_;
    std::mutex logMutex_;
};

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        try {
            if (option == "--host") {
                options.host = value;
            } else if (option == "--port") {
                options.port = std::stoi(value);
            } else if (option == "--db") {
                options.db = value;
            } else if (option == "--log") {
                options.log = value;
            } else if (option == "--ttl-seconds") {
                options.ttlSeconds = std::stoll(value);
            } else {
                return std::nullopt;
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (options.port < 0 || options.port > 65535 || options.ttlSeconds < 0) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: tovinka-transfer-server [--host H] [--port N] [--db FILE] [--log FILE] "
                     "[--ttl-seconds S]\n";
        return 2;
    }
    // SIGINT and SIGTERM are taken by a thread of their own, which stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    TransferStore store;
    std::string error;
    if (!store.open(options->db, error)) {
        std::cerr << "tovinka-transfer-server: cannot open " << options->db << ": " << error << "\n";
        return 1;
    }
    TransferServer transfers(*options, store);
    if (!transfers.openLog(error)) {
        std::cerr << "tovinka-transfer-server: " << error << "\n";
        return 1;
    }

    httplib::Server server;
    server.set_payload_max_length(kMaxBodyBytes);
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server.set_read_timeout(kSocketTimeoutSeconds, 0);
    server.set_write_timeout(kSocketTimeoutSeconds, 0);
    // A body declared above the limit is refused before any of it is read, and its connection closed.
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (!request.has_header("Content-Length")) return httplib::Server::HandlerResponse::Unhandled;
        const std::string declared = request.get_header_value("Content-Length");
        char* end = nullptr;
        const unsigned long long length = std::strtoull(declared.c_str(), &end, 10);
        if (!declared.empty() && *end == '\0' && length <= kMaxBodyBytes)
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = 413;
        response.set_header("Connection", "close");
        response.set_content(refusal("too_large"), "application/x-www-form-urlencoded");
        return httplib::Server::HandlerResponse::Handled;
    });
    std::counting_semaphore<kUploadSlots> uploadSlots(kUploadSlots);
    // One request per connection: after a refusal the unread rest of a body is never taken for a next
    // request (which httplib would read into memory), and a stop never waits for idle connections.
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(1);
    // The body is read through a content reader: httplib's own form parsing stops at 8 KB, far below a
    // save's Base64 text.
    server.Post(
        R"(/ikou_ver2/[a-z_]+\.php)", [&](const httplib::Request& request, httplib::Response& response,
                                          const httplib::ContentReader& reader) {
            const bool large = !request.has_header("Content-Length") ||
                               std::strtoull(request.get_header_value("Content-Length").c_str(), nullptr, 10) >
                                   kSmallBodyBytes;
            if (large && !uploadSlots.try_acquire_for(kSlotWait)) {
                response.status = 503;
                response.set_header("Connection", "close");
                response.set_content(refusal("busy"), "application/x-www-form-urlencoded");
                return;
            }
            struct Slot {
                std::counting_semaphore<kUploadSlots>* slots;
                ~Slot() {
                    if (slots) slots->release();
                }
            } slot{large ? &uploadSlots : nullptr};
            std::optional<FormCoding::Pairs> fields;
            {
                std::string body;
                // Grown once to the declared size (already checked against the limit), not by doubling.
                if (request.has_header("Content-Length"))
                    body.reserve(std::strtoull(request.get_header_value("Content-Length").c_str(), nullptr, 10));
                const auto deadline = std::chrono::steady_clock::now() + kBodyDeadline;
                bool tooLarge = false;
                const bool read = reader([&](const char* data, size_t length) {
                    // A client trickling its body may not hold a worker for ever.
                    if (std::chrono::steady_clock::now() > deadline) return false;
                    if (body.size() + length > kMaxBodyBytes) {
                        tooLarge = true;
                        return false;
                    }
                    body.append(data, length);
                    return true;
                });
                if (!read) {
                    response.status = tooLarge ? 413 : 408;
                    response.set_header("Connection", "close");
                    return;
                }
                fields = FormCoding::decode(body);
            }
            transfers.logRequest(request, fields);
            response.set_content(fields ? transfers.answer(request.path, *fields) : refusal("bad_form"),
                                 "application/x-www-form-urlencoded");
        });

    int port = options->port;
    if (port == 0) {
        port = server.bind_to_any_port(options->host);
    } else if (!server.bind_to_port(options->host, port)) {
        port = -1;
    }
    if (port < 0) {
        std::cerr << "tovinka-transfer-server: cannot listen on " << options->host << "\n";
        return 1;
    }
    std::cout << "listening on http://" << options->host << ":" << port << std::endl;

    std::atomic<bool> stopping{false};
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        stopping = true;
        server.stop();
    });
    const bool listened = server.listen_after_bind();
    // A listen that failed by itself leaves the stopper waiting for a signal.
    if (!stopping) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    if (!listened && !stopping) {
        std::cerr << "tovinka-transfer-server: the server stopped on an error\n";
        return 1;
    }
    return 0;
}
