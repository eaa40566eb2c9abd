#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/MouseEvent.h"

namespace tovinka {
class DataIkouMC;
}  // namespace tovinka
namespace tovinka::platform {
class DisplayObjectContainer;
}

namespace tovinka::system {

class MyClickManager;
class MySqlLite;
class SaveTransfer;

// The transfer popup: one for the run, shown over the root display, its layout clip made on the first
// show. It sends this device's save, shows the codes and withdraws them, or receives a save by its codes.
class DataIkouPop {
public:
    // Talks to the transfer server of the domain for the app; the store, the root display and the tap
    // manager outlive it.
    DataIkouPop(MySqlLite& store, platform::DisplayObjectContainer& root, MyClickManager& taps,
                const std::string& domain, int32_t appID);
    // Drops anything under way.
    ~DataIkouPop();

    // Puts the popup on top of the root display: unchanged once a received save is in place or while a
    // request is under way, else the sent pane while a sent save is pending, else the choice.
    void show();
    // Takes the popup off the root display; nothing when it is not showing.
    void close();

    DataIkouPop(const DataIkouPop&) = delete;
    DataIkouPop& operator=(const DataIkouPop&) = delete;

    // 1 while shown.
    int showFlg = 0;
    // The results of the store's send, withdrawal and receive.
    void send_res(int success, const std::string& savekey, const std::string& rand_id);
    void send_can_res(int success);
    void send_get_res(int success);

    // The layout clip; made by the first show.
    DataIkouMC& mc() { return *mc_; }
    SaveTransfer& transfer() { return *transfer_; }

    // The most characters a paste puts into a code field.
    static constexpr size_t MAX_PASTE_CHARS = 64;
    // The number of characters (UTF-8 code points) of the text.
    static size_t charCount(const std::string& text);

private:
    void closeNow();
    void registerTaps();
    void onSendChoice();
    void onReceiveChoice();
    void onSendNow();
    void onWithdraw();
    void onReceiveNow();
    void onCopy(bool second);
    void onPaste(bool second);
    void showSentPane(const std::string& savekey, const std::string& rand_id);
    void showSendPane();
    void setOverlay(bool shown);
    std::string storeText(const std::string& key) const;

    MySqlLite& store_;
    platform::DisplayObjectContainer& root_;
    // Gone once the root display is being destroyed: the popup then goes with it.
    std::weak_ptr<void> rootAlive_;
    MyClickManager& taps_;
    std::shared_ptr<DataIkouMC> mc_;
    std::unique_ptr<SaveTransfer> transfer_;
};

}  // namespace tovinka::system
