/*
 * Answers the transfer requests from the saves table and the save files. A key goes from issued to
 * uploaded to confirmed, and its row is removed when the transfer is completed, withdrawn or
 * expired. answer holds the store's lock from the sweep to its return, so that reading a row's
 * state and acting on it are one step among concurrent requests; sweep, find, issue and remove
 * rely on that lock and do not take it themselves. Every path but the issuing one needs a row that
 * matches key, id and app id.
 */
#include "TransferService.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/net/FormCoding.h"

namespace tovinka::transfer {
namespace {

using platform::FormCoding;

constexpr size_t kKeyLength = 8;
constexpr size_t kIdLength = 4;
constexpr size_t kUserIdLength = 16;
// Expired transfers are swept at most this often (through the index on created_ms).
constexpr int64_t kSweepEveryMs = 60'000;

// Wall-clock time, not a steady clock, because created_ms is stored and must still compare
// correctly after a restart.
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Accepts ASCII letters and digits only, whatever the locale. The key goes into savePath, so a
// slash or a dot must not get through.
bool isCode(const std::string& text, size_t length, bool lettersOnly = false) {
    if (text.size() != length) return false;
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && !lettersOnly)) return false;
    }
    return true;
}

// One to ten digits. The id is handled as text and not converted, so 9999999999 passes although it
// exceeds 32 bits.
bool isAppId(const std::string& text) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The null download tells the handler to send the text.
TransferReply pairs(const FormCoding::Pairs& reply) {
    return {FormCoding::encode(reply), nullptr};
}

}  // namespace

std::string TransferService::refusal(const std::string& reason) {
    return FormCoding::encode({{"res_stat", "ng"}, {"reason", reason}});
}

TransferReply TransferService::answer(const std::string& path, const FormReader::Pairs& fields,
                                      const ReceivedText& text, IncomingSave* upload) {
    // get returns a reference, so a missing field needs a string that outlives the call. Missing
    // fields read as empty and fail the format checks; of repeated names the first counts.
    static const std::string none;
    auto get = [&](const char* name) -> const std::string& {
        for (const auto& [key, value] : fields) {
            if (key == name) return value;
        }
        return none;
    };
    const std::string appId = get("app_id");
    if (!isAppId(appId)) return {refusal("bad_app_id"), nullptr};
    std::lock_guard<std::mutex> lock(store_.mutex);
    sweep();
    // Comes before the key check, as this request has no key yet.
    if (path == "/ikou_ver2/get_savekey.php") return {issue(appId, get("kv_user_id")), nullptr};
    const std::string key = get("savekey");
    const std::string id = get("rand_id");
    if (!isCode(key, kKeyLength) || !isCode(id, kIdLength)) return {refusal("bad_key"), nullptr};
    const std::optional<Row> row = find(key, id, appId);
    // An unknown key, a wrong id, another app and an expired row all get the same answer.
    if (!row) return {refusal("not_found"), nullptr};
    if (path == "/ikou_ver2/save_json.php") {
        // A stored save is not overwritten by a second upload; the new temporary file is deleted
        // with the handler's IncomingSave.
        if (row->state != "issued") return {refusal("already_uploaded"), nullptr};
        // The file is in place before the row says uploaded; the other way round, a failed move
        // would leave an uploaded row without a save. After a failed move the row is still issued,
        // so the same key can be tried again.
        if (!upload || !upload->keepAs(store_.savePath(key))) return {refusal("not_stored"), nullptr};
        store_.exec(
            "UPDATE saves SET sha256 = ?, size = ?, escaped_size = ?, state = 'uploaded' WHERE savekey = ?",
            {text.sha256, std::to_string(text.size), std::to_string(text.escapedSize), key});
        return pairs({{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}});
    }
    if (path == "/ikou_ver2/save_can.php") {
        // Withdrawing works for issued and uploaded rows alike, which is why it stands before the
        // check for issued below.
        if (row->state == "confirmed") return {refusal("already_received"), nullptr};
        remove(key);
        return pairs({{"res_stat", "ok"}});
    }
    if (row->state == "issued") return {refusal("not_uploaded"), nullptr};
    if (path == "/ikou_ver2/save_get.php") {
        // The file is opened here, under the lock; the reply is read from it after the lock is left.
        const int fd = ::open(store_.savePath(key).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::cerr << "transfer server: the save of an uploaded transfer is missing\n";
            return {refusal("not_found"), nullptr};
        }
        const std::string head =
            FormCoding::encode({{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}}) + "&jsonStr=";
        // The head ends in an open "jsonStr=" pair that the escaped text completes. SaveDownload
        // closes the descriptor, through which the file stays readable even if a later request
        // unlinks it. The state does not change, so a download can be repeated.
        return {"", std::make_shared<SaveDownload>(head, fd, row->escapedSize)};
    }
    if (path == "/ikou_ver2/save_check.php") {
        // The client sends back the text it received, and its digest must equal that of the
        // upload. A mismatch changes nothing, so the client can download and check again;
        // repeating a successful check gives ok again.
        if (text.sha256 != row->sha256 || text.size != row->size) return {refusal("mismatch"), nullptr};
        store_.exec("UPDATE saves SET state = 'confirmed' WHERE savekey = ?", {key});
        return pairs({{"res_stat", "ok"}});
    }
    if (path == "/ikou_ver2/save_comp.php") {
        // The save is deleted only after a matching check, so it is not lost while the receiver
        // may hold a damaged copy.
        if (row->state != "confirmed") return {refusal("not_confirmed"), nullptr};
        remove(key);
        return pairs({{"res_stat", "ok"}});
    }
    // Reached only with a row past issued; an unknown path with a bad key has already been refused
    // for the key.
    return {refusal("unknown_path"), nullptr};
}

void TransferService::sweep() {
    const int64_t now = nowMs();
    if (now - lastSweepMs_ < kSweepEveryMs) return;
    lastSweepMs_ = now;
    // With a lifetime of 604800 seconds the cut-off lies 604800000 ms back. Both statements below
    // share it, so no row can expire between them unnoticed.
    const std::string oldest = std::to_string(now - ttlSeconds_ * 1000);
    // The files go first, while the rows still name them; once the rows are gone, nothing here
    // could find the files.
    store_.query(
        "SELECT savekey FROM saves WHERE created_ms < ?", {oldest},
        [&](const std::vector<std::string>& columns) { std::remove(store_.savePath(columns[0]).c_str()); });
    store_.exec("DELETE FROM saves WHERE created_ms < ?", {oldest});
}

void TransferService::remove(const std::string& key) {
    std::remove(store_.savePath(key).c_str());
    store_.exec("DELETE FROM saves WHERE savekey = ?", {key});
}

std::optional<TransferService::Row> TransferService::find(const std::string& key, const std::string& id,
                                                          const std::string& appId) {
    std::optional<Row> found;
    // Rows past their time count as gone even before the next sweep removes them.
    const std::string oldest = std::to_string(nowMs() - ttlSeconds_ * 1000);
    // The >= is the exact counterpart of the < in sweep: a row created right at the cut-off is
    // still alive in both.
    store_.query(
        "SELECT state, sha256, size, escaped_size FROM saves WHERE savekey = ? AND rand_id = ? AND app_id = "
        "? "
        "AND created_ms >= ?",
        {key, id, appId, oldest}, [&](const std::vector<std::string>& columns) {
            found = Row{columns[0], columns[1], std::strtoull(columns[2].c_str(), nullptr, 10),
                        std::strtoull(columns[3].c_str(), nullptr, 10)};
        });
    return found;
}

std::string TransferService::issue(const std::string& appId, const std::string& userId) {
    if (!isCode(userId, kUserIdLength, true)) return refusal("bad_user_id");
    // A new send of the same player drops the keys that never received an upload.
    store_.exec("DELETE FROM saves WHERE user_id = ? AND app_id = ? AND state = 'issued'", {userId, appId});
    // These 32 characters leave out I, O, 0 and 1, which are easily mistaken for one another.
    // Eight places give 2^40 possible keys. The distribution includes both ends, hence the size
    // minus one.
    static const std::string keyLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::uniform_int_distribution<size_t> keyLetter(0, keyLetters.size() - 1);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string key;
        std::string id;
        while (key.size() < kKeyLength) key += keyLetters[keyLetter(random_)];
        while (id.size() < kIdLength) id += static_cast<char>('0' + digit(random_));
        // OR IGNORE turns a clash with an existing row into zero changes, and the loop draws a new
        // key and id. A failing statement also uses up an attempt, so after 16 of either the reply
        // is "busy".
        if (store_.exec("INSERT OR IGNORE INTO saves (savekey, rand_id, app_id, user_id, state, created_ms) "
                        "VALUES (?, ?, ?, ?, 'issued', ?)",
                        {key, id, appId, userId, std::to_string(nowMs())}) &&
            store_.changes() == 1) {
            return FormCoding::encode({{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}});
        }
    }
    return refusal("busy");
}

}  // namespace tovinka::transfer
