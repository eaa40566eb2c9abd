#pragma once

#include <memory>
#include <string>

#include "platform/display/MouseEvent.h"

namespace tovinka {
class Main;
class DataIkouMC;
}  // namespace tovinka

namespace tovinka::system {

class SaveTransfer;

// The transfer popup: one for the run, made on first use over the root display with its layout clip.
// It sends this device's save, shows the codes and withdraws them, or receives a save by its codes.
class DataIkouPop {
public:
    // Puts the popup on top of the root display: unchanged once a received save is in place or while a
    // request is under way, else the sent pane while a sent save is pending, else the choice.
    static void show();
    // Takes the popup off the root display; nothing when it is not showing.
    static void close();
    // The popup, or null before the first show.
    static DataIkouPop* getInstance();
    // Drops the popup and anything it has under way (the end of the run, tests).
    static void disposeInstance();

    ~DataIkouPop();
    DataIkouPop(const DataIkouPop&) = delete;
    DataIkouPop& operator=(const DataIkouPop&) = delete;

    // 1 while shown.
    int showFlg = 0;
    // The results of the store's send, withdrawal and receive.
    void send_res(int success, const std::string& savekey, const std::string& rand_id);
    void send_can_res(int success);
    void send_get_res(int success);

    DataIkouMC& mc() { return *mc_; }
    SaveTransfer& transfer() { return *transfer_; }

    // The most characters a paste puts into a code field.
    static constexpr size_t MAX_PASTE_CHARS = 64;
    // The number of characters (UTF-8 code points) of the text.
    static size_t charCount(const std::string& text);

private:
    explicit DataIkouPop(Main& main);
    void showNow();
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

    Main& main_;
    std::weak_ptr<void> mainAlive_;
    std::shared_ptr<DataIkouMC> mc_;
    std::unique_ptr<SaveTransfer> transfer_;

    static std::unique_ptr<DataIkouPop> instance_;
};

}  // namespace tovinka::system
