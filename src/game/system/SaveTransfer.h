#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "system/MyHTTP.h"

namespace tovinka::system {

class MySqlLite;

// The save store's transfer to another device through the game server: sending a copy of the save
// (key request and upload), withdrawing a sent save, and receiving one (download, check, confirmation,
// swap and completion report). It keeps the store's keys `savekey`, `rand_id` and `kv_user_id` and
// sets the store's `torikomiSaikidou` once a received save is in place.
class SaveTransfer {
public:
    // Success flag (0 or 1), save key and id.
    using SendCallback =
        std::function<void(int success, const std::string& savekey, const std::string& rand_id)>;
    // Success flag (0 or 1).
    using ResultCallback = std::function<void(int success)>;

    static constexpr const char* PATH_GET_SAVEKEY = "ikou_ver2/get_savekey.php?";
    static constexpr const char* PATH_SAVE_JSON = "ikou_ver2/save_json.php?";
    static constexpr const char* PATH_SAVE_CAN = "ikou_ver2/save_can.php?";
    static constexpr const char* PATH_SAVE_GET = "ikou_ver2/save_get.php";
    static constexpr const char* PATH_SAVE_CHECK = "ikou_ver2/save_check.php?";
    static constexpr const char* PATH_SAVE_COMP = "ikou_ver2/save_comp.php?";
    static constexpr size_t SAVEKEY_LENGTH = 8;
    static constexpr size_t RAND_ID_LENGTH = 4;
    static constexpr size_t USER_ID_LENGTH = 16;

    // `domain` is the game server setting (see MyHTTP::serverAddress); `appID` goes out as `app_id`.
    SaveTransfer(MySqlLite& store, std::string domain, int32_t appID);
    ~SaveTransfer();
    SaveTransfer(const SaveTransfer&) = delete;
    SaveTransfer& operator=(const SaveTransfer&) = delete;

    // Starts a send: a new save key and id from the server, then the upload.
    void sendSaveData(SendCallback callback);
    // The upload step of a send: the backup, brought up to date, goes out as Base64.
    void sendSaveDataIN();
    // Withdraws a sent save.
    void sendSaveCan(const std::string& savekey, const std::string& rand_id, ResultCallback callback);
    // Downloads the save sent under the key and id, checks it, has the server confirm it and swaps it in
    // for the store's save. On any failure the store's save stays as it was and saving goes on.
    void getSaveData(const std::string& savekey, const std::string& rand_id, ResultCallback callback);

    // Whether a request is in flight.
    bool isBusy() const { return myHTTP_ && myHTTP_->is_setuzokuchu(); }
    // The key and id of the transfer under way.
    const std::string& savekey() const { return savekey_; }
    const std::string& rand_id() const { return rand_id_; }
    // The HTTP client, created on first use.
    MyHTTP& myHTTP();
    // Changes the game server setting; false (and nothing changes) while a request is in flight.
    bool setDomain(const std::string& domain);

    // A new user id: USER_ID_LENGTH letters a-z and A-Z from the operating system's secure random
    // source; empty when the source fails.
    static std::string makeUserId();
    // Whether a code from the server has the given length and only ASCII letters and digits.
    static bool isServerCode(const std::string& text, size_t length);

private:
    void onKeyIssued(const MyHTTP::Reply& reply);
    void onUploaded(const MyHTTP::Reply& reply);
    void onDownloaded(const MyHTTP::Reply& reply);
    void onConfirmed(const MyHTTP::Reply& reply);
    bool swapIn();
    void sendFailed(const std::string& why);
    void receiveFailed(const std::string& why, bool reopen);
    bool backupIsCurrent();
    void setStoreText(const std::string& key, const std::string& value);
    std::string storeText(const std::string& key) const;
    platform::FormCoding::Pairs keyFields() const;

    MySqlLite& store_;
    std::string domain_;
    std::string appId_;
    std::unique_ptr<MyHTTP> myHTTP_;
    std::string savekey_;
    std::string rand_id_;
    SendCallback sendCallback_;
    ResultCallback receiveCallback_;
};

}  // namespace tovinka::system
