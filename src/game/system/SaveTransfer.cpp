/*
 * Moves the save between devices as a chain of HTTP requests in which each reply handler starts
 * the next step. A send runs through `sendSaveData`, `onKeyIssued`, `sendSaveDataIN` and
 * `onUploaded`; a receive through `getSaveData`, `onDownloaded`, `onConfirmed` and `swapIn`. The
 * steps share `savekey_`, `rand_id_` and the stored callbacks, which have room for one transfer in
 * each direction. A receive works on a temporary file and closes the store just before it asks the
 * server to confirm; a failure after that point has to reopen the store.
 */
#include "system/SaveTransfer.h"

#include <sys/random.h>

#include <cerrno>
#include <utility>

#include "platform/files/Files.h"
#include "platform/net/Base64.h"
#include "system/BaseClass.h"
#include "system/MySqlLite.h"
#include "system/SaveFileCheck.h"

namespace tovinka::system {

using platform::FileError;
using platform::Files;

namespace {

constexpr const char* kTag = "SaveTransfer";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// `sizeof` counts the closing zero as well, hence 53 - 1 = 52.
constexpr unsigned kLetterCount = sizeof kLetters - 1;

// Fills the buffer from the kernel's secure source; false when it cannot.
bool secureBytes(unsigned char* buffer, size_t length) {
    size_t filled = 0;
    while (filled < length) {
        // `getrandom` may deliver fewer bytes than asked, so the loop goes on from what is already
        // filled.
        const ssize_t got = getrandom(buffer + filled, length - filled, 0);
        if (got < 0) {
            // A signal interrupted the call before it gave any bytes; it is simply repeated.
            if (errno == EINTR) continue;
            return false;
        }
        filled += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

SaveTransfer::SaveTransfer(MySqlLite& store, std::string domain, int32_t appID)
    : store_(store), domain_(std::move(domain)), appId_(std::to_string(appID)) {}

SaveTransfer::~SaveTransfer() = default;

MyHTTP& SaveTransfer::myHTTP() {
    if (!myHTTP_) myHTTP_ = std::make_unique<MyHTTP>(domain_);
    return *myHTTP_;
}

bool SaveTransfer::setDomain(const std::string& domain) {
    // Resetting the client would destroy it under its own running request.
    if (isBusy()) return false;
    domain_ = domain;
    // The client was built with the old domain; the next `myHTTP` call builds one with the new.
    myHTTP_.reset();
    return true;
}

std::string SaveTransfer::makeUserId() {
    std::string id;
    unsigned char byte = 0;
    // Bytes from 208 up are drawn again, so that each of the 52 letters is equally likely.
    constexpr unsigned kAccepted = 256 / kLetterCount * kLetterCount;
    while (id.size() < USER_ID_LENGTH) {
        if (!secureBytes(&byte, 1)) return "";
        // 256 / 52 * 52 is 208, so byte 207 gives index 51, 'Z', and byte 210 is redrawn. Without
        // the limit, the first 48 letters would come up more often than the last four.
        if (byte < kAccepted) id += kLetters[byte % kLetterCount];
    }
    return id;
}

bool SaveTransfer::isServerCode(const std::string& text, size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        // The ranges are spelled out so that the answer does not depend on the locale.
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return true;
}

// Absent, null and unset all read as the empty text, which `sendSaveData` takes as "no user id
// yet".
std::string SaveTransfer::storeText(const std::string& key) const {
    const auto it = store_.data.find(key);
    if (it == store_.data.end() || it->second.isNullOrUnset()) return "";
    return it->second.toText();
}

// Changes the store's live object only; callers follow it with a `flush`.
void SaveTransfer::setStoreText(const std::string& key, const std::string& value) {
    store_.data[key] = SaveValue(value);
}

platform::FormCoding::Pairs SaveTransfer::keyFields() const {
    return {{"savekey", savekey_}, {"rand_id", rand_id_}, {"app_id", appId_}};
}

// The backup is what goes out and what a failed swap falls back on, so it must hold the save as it is.
bool SaveTransfer::backupIsCurrent() {
    OneSQL& layer = store_.oneSQL();
    if (layer.openErrFlg() != OneSQL::kOpenOk) return false;
    store_.backupEXE();
    // A flag still set after the backup run counts as a backup that is behind the save.
    return !layer.backUpupdFlg();
}

// sending

void SaveTransfer::sendSaveData(SendCallback callback) {
    sendCallback_ = std::move(callback);
    // The codes of an earlier send are cleared in memory and in the store before the request, so a
    // send that fails early leaves no old key behind.
    savekey_.clear();
    rand_id_.clear();
    setStoreText("savekey", "");
    setStoreText("rand_id", "");
    store_.flush();
    // The user id is made once and then reused by later sends.
    std::string userId = storeText("kv_user_id");
    if (userId.empty()) {
        userId = makeUserId();
        if (userId.empty()) {
            sendFailed("the secure random source failed");
            return;
        }
        setStoreText("kv_user_id", userId);
        store_.flush();
    }
    myHTTP()._request(PATH_GET_SAVEKEY, {{"app_id", appId_}, {"kv_user_id", userId}},
                      [this](const MyHTTP::Reply& reply) { onKeyIssued(reply); });
}

void SaveTransfer::onKeyIssued(const MyHTTP::Reply& reply) {
    if (!MyHTTP::succeeded(reply)) {
        sendFailed("the key request failed (as_stat " + MyHTTP::field(reply, "as_stat") + ")");
        return;
    }
    const std::string key = MyHTTP::field(reply, "savekey");
    const std::string id = MyHTTP::field(reply, "rand_id");
    // Both codes must pass before either is kept, so the key and id stay a pair.
    if (!isServerCode(key, SAVEKEY_LENGTH) || !isServerCode(id, RAND_ID_LENGTH)) {
        sendFailed("the server issued a malformed key or id");
        return;
    }
    savekey_ = key;
    rand_id_ = id;
    setStoreText("savekey", key);
    setStoreText("rand_id", id);
    // The flush must come before the upload step: the backup sent there has to contain the new
    // key, because the receiving side checks the file against it.
    store_.flush();
    sendSaveDataIN();
}

void SaveTransfer::sendSaveDataIN() {
    if (!backupIsCurrent()) {
        sendFailed("the backup cannot be brought up to date");
        return;
    }
    const auto bytes = Files::instance().readBytes(store_.oneSQL().getBackupDbPath());
    if (!bytes.ok()) {
        sendFailed(std::string("the backup cannot be read: ") + platform::toString(bytes.error));
        return;
    }
    // The same limit the receiving side applies. It is measured before Base64, which turns every 3
    // bytes into 4 characters.
    if (bytes.value->size() > SaveFileCheck::MAX_BYTES) {
        sendFailed("the save is larger than another device accepts");
        return;
    }
    auto fields = keyFields();
    // Despite its name, the field carries the Base64 text of the database file.
    fields.insert(fields.begin(), {"jsonStr", platform::Base64::encode(*bytes.value)});
    myHTTP()._request(PATH_SAVE_JSON, fields, [this](const MyHTTP::Reply& reply) { onUploaded(reply); });
}

void SaveTransfer::onUploaded(const MyHTTP::Reply& reply) {
    if (!MyHTTP::succeeded(reply)) {
        sendFailed("the upload failed (as_stat " + MyHTTP::field(reply, "as_stat") + ")");
        return;
    }
    // The uploaded file holds the key issued before; codes that differ could never be received.
    const std::string key = MyHTTP::field(reply, "savekey");
    const std::string id = MyHTTP::field(reply, "rand_id");
    if (key != savekey_ || id != rand_id_) {
        sendFailed("the upload reply names another key or id");
        return;
    }
    BaseClass::logInfo(kTag, "送信しました: " + key);
    // The callback is copied before the call, so it may start another send, which replaces
    // `sendCallback_`, without destroying the function that is running.
    if (auto callback = sendCallback_) callback(1, key, id);
}

// Codes already stored by `onKeyIssued` stay in place until the next send clears them.
void SaveTransfer::sendFailed(const std::string& why) {
    BaseClass::logWarning(kTag, "送信できませんでした: " + why);
    if (auto callback = sendCallback_) callback(0, "", "");
}

// withdrawing

void SaveTransfer::sendSaveCan(const std::string& savekey, const std::string& rand_id,
                               ResultCallback callback) {
    // Works with the codes it is given and carries its callback in the lambda, so the state of a
    // send or receive is untouched.
    myHTTP()._request(PATH_SAVE_CAN, {{"savekey", savekey}, {"rand_id", rand_id}, {"app_id", appId_}},
                      [callback = std::move(callback)](const MyHTTP::Reply& reply) {
                          const bool ok = MyHTTP::succeeded(reply);
                          if (!ok) {
                              BaseClass::logWarning(kTag, "取り消せませんでした (as_stat " +
                                                              MyHTTP::field(reply, "as_stat") + ")");
                          }
                          if (callback) callback(ok ? 1 : 0);
                      });
}

// receiving

void SaveTransfer::getSaveData(const std::string& savekey, const std::string& rand_id,
                               ResultCallback callback) {
    receiveCallback_ = std::move(callback);
    myHTTP()._request(PATH_SAVE_GET, {{"savekey", savekey}, {"rand_id", rand_id}, {"app_id", appId_}},
                      [this](const MyHTTP::Reply& reply) { onDownloaded(reply); });
}

// The checks go from cheap to costly: reply, codes, text size, Base64, bytes, then the written
// file. The store is still open throughout, so every failure here passes false for `reopen`.
void SaveTransfer::onDownloaded(const MyHTTP::Reply& reply) {
    if (!MyHTTP::succeeded(reply)) {
        receiveFailed("the download failed (as_stat " + MyHTTP::field(reply, "as_stat") + ")", false);
        return;
    }
    const std::string key = MyHTTP::field(reply, "savekey");
    const std::string id = MyHTTP::field(reply, "rand_id");
    if (!isServerCode(key, SAVEKEY_LENGTH) || !isServerCode(id, RAND_ID_LENGTH)) {
        receiveFailed("the download names a malformed key or id", false);
        return;
    }
    // From here on the codes named by the reply are used, both for checking the file and for the
    // later requests.
    savekey_ = key;
    rand_id_ = id;
    // Has to happen before the store is closed, since `backupIsCurrent` refuses a layer that is
    // not open.
    if (!backupIsCurrent()) {
        receiveFailed("the backup cannot be brought up to date", false);
        return;
    }
    const std::string text = MyHTTP::field(reply, "jsonStr");
    // Checked on the text, so that an oversized save is refused before memory is spent on decoding
    // it.
    if (text.size() > SaveFileCheck::MAX_BASE64_CHARS) {
        receiveFailed("the downloaded save is too large", false);
        return;
    }
    const auto bytes = platform::Base64::decode(text);
    if (!bytes) {
        receiveFailed("the downloaded save is not Base64", false);
        return;
    }
    if (const std::string problem = SaveFileCheck::problemOfBytes(*bytes); !problem.empty()) {
        receiveFailed("the downloaded save is refused: " + problem, false);
        return;
    }
    Files& files = Files::instance();
    const std::string tmp = store_.oneSQL().getTmpDbPath();
    if (const FileError written = files.writeBytes(tmp, *bytes); written != FileError::None) {
        receiveFailed(std::string("the downloaded save cannot be written: ") + platform::toString(written),
                      false);
        return;
    }
    // The file must also carry the key named in the reply; a save sent under another key is
    // refused.
    if (const std::string problem = SaveFileCheck::problemOfFile(tmp, store_.tableName(), savekey_);
        !problem.empty()) {
        receiveFailed("the downloaded save is refused: " + problem, false);
        return;
    }
    // Compares the file with the download once more after the check, which catches a short or
    // altered write.
    const auto readBack = files.readBytes(tmp);
    if (!readBack.ok() || *readBack.value != *bytes) {
        receiveFailed("the downloaded save does not read back", false);
        return;
    }
    // From here the save must not change under the swap: nothing is written until it is decided.
    store_._close();
    auto fields = keyFields();
    // The bytes read back from disk go out, so what the server confirms is what `swapIn` will
    // copy.
    fields.insert(fields.begin(), {"jsonStr", platform::Base64::encode(*readBack.value)});
    myHTTP()._request(PATH_SAVE_CHECK, fields, [this](const MyHTTP::Reply& reply) { onConfirmed(reply); });
}

void SaveTransfer::onConfirmed(const MyHTTP::Reply& reply) {
    if (!MyHTTP::succeeded(reply)) {
        receiveFailed("the server did not confirm the save (as_stat " + MyHTTP::field(reply, "as_stat") + ")",
                      true);
        return;
    }
    // `swapIn` has already reported its failure through `receiveFailed`; reporting again would
    // call the callback twice.
    if (!swapIn()) return;
    // The store is left closed on this path; only a failure reopens it.
    store_.torikomiSaikidou = true;
    Files::instance().remove(store_.oneSQL().getTmpDbPath());
    BaseClass::logInfo(kTag, "受信したセーブに入れ替えました: " + savekey_);
    // The swap is already done, so the outcome of this report is not waited for and changes
    // nothing.
    myHTTP()._request(PATH_SAVE_COMP, keyFields(), nullptr);
    if (auto callback = receiveCallback_) callback(1);
}

// The connections are closed. The copy puts the whole file in place or nothing; what is in place is
// checked again, and anything wrong brings the backup back, which holds the save as it was.
bool SaveTransfer::swapIn() {
    Files& files = Files::instance();
    OneSQL& layer = store_.oneSQL();
    const std::string& save = layer.getUserDbPath();
    const std::string& tmp = layer.getTmpDbPath();
    // These side files belong to the old database. SQLite could apply a leftover journal or log to
    // the new file at the next open and corrupt it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) files.remove(save + suffix);
    // A failed copy leaves the old save in place, so no restore is needed, just a reopen.
    if (const FileError copied = files.copy(tmp, save); copied != FileError::None) {
        receiveFailed(std::string("the received save cannot be put in place: ") + platform::toString(copied),
                      true);
        return false;
    }
    const auto placedSize = files.size(save);
    const auto tmpSize = files.size(tmp);
    std::string problem;
    if (!placedSize.ok() || !tmpSize.ok() || *placedSize.value != *tmpSize.value) {
        problem = "the save in place has another size";
    } else {
        problem = SaveFileCheck::problemOfFile(save, store_.tableName(), savekey_);
    }
    if (problem.empty()) return true;
    // The restore must come before `receiveFailed`, which reopens the store on whatever file is
    // then in place.
    if (const FileError restored = files.copy(layer.getBackupDbPath(), save); restored != FileError::None) {
        BaseClass::logError(kTag, std::string("バックアップを戻せません: ") + platform::toString(restored));
    }
    receiveFailed("the swapped save is refused: " + problem, true);
    return false;
}

// `reopen` must be true exactly for failures after `_close`. The store is opened before the
// callback runs, so the callback does not meet a closed one.
void SaveTransfer::receiveFailed(const std::string& why, bool reopen) {
    BaseClass::logWarning(kTag, "受信できませんでした: " + why);
    Files::instance().remove(store_.oneSQL().getTmpDbPath());
    if (reopen) store_._open();
    if (auto callback = receiveCallback_) callback(0);
}

}  // namespace tovinka::system
