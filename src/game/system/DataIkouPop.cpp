/*
 * Drives the save-transfer pop-up, in which a player sends the save and gets a pair of codes, or
 * enters such a pair to receive one. Button taps start a request on the transfer object and raise
 * the overlay; the matching reply method lowers it and picks the next pane. The stored "dataikou"
 * flag is 1 while a sent save is outstanding, which makes a reopened pop-up return to the codes.
 * The clip is built on the first show and kept after closing, while its taps are registered for
 * each opening and removed on closing.
 */
#include "system/DataIkouPop.h"

#include "DataIkouMC.h"
#include "platform/desktop/Clipboard.h"
#include "platform/display/DisplayObjectContainer.h"
#include "system/MyClickManager.h"
#include "system/MySqlLite.h"
#include "system/SaveTransfer.h"
#include "system/SysUtil.h"
#include "utilities/MyUtil.h"

namespace tovinka::system {

using platform::MouseEvent;

namespace {

// UTF-8 bytes after the first of a character have 10 as their top bits. In E3 81 82, E3 masks to
// C0 and starts a character, while 81 and 82 mask to 80 and continue it.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

// The root must already be owned by a shared_ptr here, or the weak pointer is empty and the
// destructor takes the root for gone.
DataIkouPop::DataIkouPop(MySqlLite& store, platform::DisplayObjectContainer& root, MyClickManager& taps,
                         const std::string& domain, int32_t appID)
    : store_(store),
      root_(root),
      rootAlive_(root.weak_from_this()),
      taps_(taps),
      transfer_(std::make_unique<SaveTransfer>(store, domain, appID)) {}

DataIkouPop::~DataIkouPop() {
    // The root may be destroyed before the pop-up, and then nothing is detached. The click manager
    // is a plain reference and must outlive a pop-up that is still shown.
    if (showFlg == 1 && !rootAlive_.expired()) closeNow();
}

std::string DataIkouPop::storeText(const std::string& key) const {
    const auto it = store_.data.find(key);
    return it == store_.data.end() || it->second.isNullOrUnset() ? std::string() : it->second.toText();
}

void DataIkouPop::show() {
    if (!mc_) mc_ = std::make_shared<DataIkouMC>();
    // Already on the root: taking the clip off and adding it again brings it to the front. Its
    // taps are still registered, and registering them again would run each action twice.
    if (mc_->parent() == &root_) {
        root_.removeChild(mc_.get());
    } else {
        registerTaps();
    }
    showFlg = 1;
    root_.addChild(mc_);
    // With this flag set the clip is shown with its panes and overlay as they stand.
    if (store_.torikomiSaikidou) return;
    // A reply still to come decides the panes.
    if (transfer_->isBusy()) return;
    mc_->hideAllPanes();
    setOverlay(false);
    const auto it = store_.data.find("dataikou");
    if (it != store_.data.end() && it->second.toInt() == 1) {
        showSentPane(storeText("savekey"), storeText("rand_id"));
    } else {
        mc_->showPane(*mc_->top_in.pane);
    }
}

void DataIkouPop::close() {
    if (showFlg == 1) closeNow();
}

// Callers must have made the clip through show(). A running transfer is not stopped, and its reply
// still updates the kept clip.
void DataIkouPop::closeNow() {
    if (mc_->parent()) mc_->parent()->removeChild(mc_.get());
    showFlg = 0;
    taps_.removeEventListenerAll(mc_.get());
}

void DataIkouPop::registerTaps() {
    MyClickManager& taps = taps_;
    auto on = [&taps](const DataIkouMC::Clip& button, std::function<void()> action) {
        taps.addEventListener(button, [action = std::move(action)](MouseEvent&) { action(); });
    };
    DataIkouMC& mc = *mc_;
    // The sent pane is left out because its close button asks for confirmation first.
    for (const auto* button : {&mc.top_in.closeBtn, &mc.sousin_in.closeBtn, &mc.jusin_in.closeBtn}) {
        on(*button, [this] { closeNow(); });
    }
    on(mc.top_in.okuruBtn, [this] { onSendChoice(); });
    on(mc.top_in.torikomuBtn, [this] { onReceiveChoice(); });
    on(mc.sousin_in.sendBtn, [this] { onSendNow(); });
    on(mc.sousin2_in.canBtn, [this] { onWithdraw(); });
    on(mc.jusin_in.jusinBtn, [this] { onReceiveNow(); });
    on(mc.sousin2_in.copyBtn, [this] { onCopy(false); });
    on(mc.sousin2_in.copyBtn2, [this] { onCopy(true); });
    on(mc.jusin_in.haritukeBtn, [this] { onPaste(false); });
    on(mc.jusin_in.haritukeBtn2, [this] { onPaste(true); });
    on(mc.sousin2_in.contactButton, [] { SysUtil::openContact(); });
    // The local way out of the sent pane: the sent state stays, so the pane comes back and a later
    // withdrawal still works.
    on(mc.sousin2_in.closeBtn, [this] { mc_->sousin2_in.closeConfirm->setVisible(true); });
    on(mc.sousin2_in.yesBtn, [this] { closeNow(); });
    on(mc.sousin2_in.noBtn, [this] { mc_->sousin2_in.closeConfirm->setVisible(false); });
}

void DataIkouPop::setOverlay(bool shown) {
    mc_->tushinchu->setVisible(shown);
}

// sending

void DataIkouPop::showSendPane() {
    mc_->hideAllPanes();
    mc_->showPane(*mc_->sousin_in.pane);
    mc_->sousin_in.sendBtn->setVisible(true);
    mc_->sousin_in.ng_mc->setVisible(false);
}

void DataIkouPop::onSendChoice() {
    showSendPane();
}

void DataIkouPop::onSendNow() {
    setOverlay(true);
    mc_->sousin_in.ng_mc->setVisible(false);
    MySqlLite& so = store_;
    // The old codes are cleared and flushed before the request, so a failed or interrupted send
    // reopens on the top pane and not on codes from an earlier send.
    so.data["dataikou"] = SaveValue(int32_t{0});
    so.data["savekey"] = SaveValue("");
    so.data["rand_id"] = SaveValue("");
    so.flush();
    transfer_->sendSaveData(
        [this](int success, const std::string& key, const std::string& id) { send_res(success, key, id); });
}

void DataIkouPop::send_res(int success, const std::string& savekey, const std::string& rand_id) {
    // Any result but 1 is a failure: the send pane stays with its button, so the player can try
    // again, and the stored flag remains 0.
    if (success != 1) {
        setOverlay(false);
        mc_->sousin_in.ng_mc->setVisible(true);
        return;
    }
    setOverlay(false);
    showSentPane(savekey, rand_id);
    store_.data["dataikou"] = SaveValue(int32_t{1});
    store_.flush();
}

void DataIkouPop::showSentPane(const std::string& savekey, const std::string& rand_id) {
    DataIkouMC::SentPane& sent = mc_->sousin2_in;
    mc_->hideAllPanes();
    mc_->showPane(*sent.pane);
    sent.savekey_txt->setText(savekey);
    sent.rand_id_txt->setText(rand_id);
    sent.canBtn->setVisible(true);
    sent.ng_mc->setVisible(false);
    // The close button appears only after a failed withdrawal, in send_can_res; until then the
    // pane offers no way to close it.
    sent.closeBtn->setVisible(false);
    sent.closeConfirm->setVisible(false);
}

void DataIkouPop::onCopy(bool second) {
    DataIkouMC::SentPane& sent = mc_->sousin2_in;
    // The text comes from the store, not from the field on the pane.
    platform::Clipboard::instance().setText(storeText(second ? "rand_id" : "savekey"));
    DataIkouMC::playCopied(second ? *sent.copyMC2 : *sent.copyMC);
}

void DataIkouPop::onWithdraw() {
    setOverlay(true);
    transfer_->sendSaveCan(storeText("savekey"), storeText("rand_id"),
                           [this](int success) { send_can_res(success); });
}

void DataIkouPop::send_can_res(int success) {
    setOverlay(false);
    // After a failure the flag and codes stay, so the withdrawal can be repeated now or after
    // reopening.
    if (success != 1) {
        mc_->sousin2_in.ng_mc->setVisible(true);
        mc_->sousin2_in.closeBtn->setVisible(true);
        return;
    }
    store_.data["dataikou"] = SaveValue(int32_t{0});
    store_.data["savekey"] = SaveValue("");
    store_.flush();
    showSendPane();
}

// receiving

size_t DataIkouPop::charCount(const std::string& text) {
    // Counts code points, not bytes: "a" followed by one three-byte kana is 4 bytes but 2
    // characters.
    size_t count = 0;
    for (char c : text) {
        if (!isContinuationByte(c)) ++count;
    }
    return count;
}

void DataIkouPop::onReceiveChoice() {
    DataIkouMC::ReceivePane& receive = mc_->jusin_in;
    mc_->hideAllPanes();
    mc_->showPane(*receive.pane);
    receive.ng_mc->setVisible(false);
    receive.ng_mc2->setVisible(false);
    receive.ng_mc3->setVisible(false);
    receive.savekey_txt->setText("");
    receive.rand_id_txt->setText("");
}

void DataIkouPop::onPaste(bool second) {
    std::string text = platform::Clipboard::instance().text();
    // An empty clipboard leaves the field as it is; a long one gives only as much as a code could be.
    if (text.empty()) return;
    size_t end = 0;
    for (size_t chars = 0; end < text.size(); ++end) {
        // Stops at the first byte of the character past the limit, so no character is cut in half.
        // With a limit of 2, "a", a three-byte kana and "b" stop at byte 4, keeping the first two
        // characters.
        if (!isContinuationByte(text[end]) && chars++ == MAX_PASTE_CHARS) break;
    }
    text.resize(end);
    (second ? mc_->jusin_in.rand_id_txt : mc_->jusin_in.savekey_txt)->setText(text);
}

void DataIkouPop::onReceiveNow() {
    DataIkouMC::ReceivePane& receive = mc_->jusin_in;
    receive.ng_mc2->setVisible(false);
    receive.ng_mc3->setVisible(false);
    const std::string rawKey = receive.savekey_txt->text();
    const std::string rawId = receive.rand_id_txt->text();
    // Both fields are checked before returning, so both marks can show at once.
    if (rawKey.empty()) receive.ng_mc2->setVisible(true);
    if (rawId.empty()) receive.ng_mc3->setVisible(true);
    if (rawKey.empty() || rawId.empty()) return;
    const std::string key = utilities::MyUtil::trim(rawKey);
    const std::string id = utilities::MyUtil::trim(rawId);
    // Lengths are checked after trimming, so spaces pasted around a code do no harm, while a field
    // of spaces alone passes the empty check and fails here.
    const bool keyOk = charCount(key) == SaveTransfer::SAVEKEY_LENGTH;
    const bool idOk = charCount(id) == SaveTransfer::RAND_ID_LENGTH;
    receive.ng_mc2->setVisible(!keyOk);
    receive.ng_mc3->setVisible(!idOk);
    if (!keyOk || !idOk) return;
    // The mark of an earlier failed request stays until both codes have the right length.
    receive.ng_mc->setVisible(false);
    setOverlay(true);
    transfer_->getSaveData(key, id, [this](int success) { send_get_res(success); });
}

void DataIkouPop::send_get_res(int success) {
    setOverlay(false);
    if (success != 1) {
        mc_->jusin_in.ng_mc->setVisible(true);
        return;
    }
    // registerTaps gives this pane no button action, so no tap set up here leads out of it.
    mc_->hideAllPanes();
    mc_->showPane(*mc_->jusin2_in);
}

}  // namespace tovinka::system
