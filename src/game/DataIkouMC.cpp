/*
 * Assembles the transfer popup's layout from the art and brings it to its resting state, with the
 * panes and the overlay hidden, the copied notices stopped and the entry fields empty. The
 * constructor walks the art from the outside in, since each part is looked up in the clip that
 * contains it. After that, the popup's owner drives the public parts directly and switches panes
 * with hideAllPanes() and showPane().
 */
#include "DataIkouMC.h"

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"

namespace tovinka {

using platform::MovieClip;
using platform::TextField;

namespace {

template <typename T>
std::shared_ptr<T> part(const platform::DisplayObjectContainer& owner, const std::string& name) {
    if (auto found = owner.getChildAs<T>(name)) return found;
    platform::Log::warning("[DataIkouMC] <WARNING> the art has no \"" + name + "\" in \"" + owner.name() +
                         "\"");
    return std::make_shared<T>();
}

void prepareNotice(MovieClip& notice) {
    MovieClip* raw = &notice;
    // The script is stored in the notice itself, so it captures a plain pointer; a shared one
    // would make the clip keep itself alive. A notice with a single frame gets no script and stays
    // hidden.
    if (notice.totalFrames() >= 2) notice.addFrameScript(2, [raw] { raw->setVisible(true); });
    notice.gotoAndStop(1);
    notice.setVisible(false);
}

void prepareInput(TextField& field) {
    field.setType(platform::TextFieldType::Input);
    field.setMultiline(false);
    field.setBackground(true);
    field.setBorder(true);
    field.setText("");
}

}  // namespace

DataIkouMC::DataIkouMC() {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    // Set before the lookups below, because part() puts the owner's name in its warnings.
    setName(SYMBOL);
    // The transfer screen stands over the title: its background keeps every tap from it.
    if (auto background = getChildByName("bg")) background->setModalCover(true);

    top_in.pane = part<MovieClip>(*this, "top_in");
    top_in.closeBtn = part<MovieClip>(*top_in.pane, "closeBtn");
    top_in.okuruBtn = part<MovieClip>(*top_in.pane, "okuruBtn");
    top_in.torikomuBtn = part<MovieClip>(*top_in.pane, "torikomuBtn");

    sousin_in.pane = part<MovieClip>(*this, "sousin_in");
    sousin_in.closeBtn = part<MovieClip>(*sousin_in.pane, "closeBtn");
    sousin_in.sendBtn = part<MovieClip>(*sousin_in.pane, "sendBtn");
    sousin_in.ng_mc = part<MovieClip>(*sousin_in.pane, "ng_mc");

    SentPane& sent = sousin2_in;
    sent.pane = part<MovieClip>(*this, "sousin2_in");
    sent.send_ok_mc = part<MovieClip>(*sent.pane, "send_ok_mc");
    // The codes, copy buttons and notices sit in send_ok_mc, not directly in the pane, so hiding
    // that one clip hides them all and leaves canBtn, ng_mc and the close buttons alone.
    sent.savekey_txt = part<TextField>(*sent.send_ok_mc, "savekey_txt");
    sent.rand_id_txt = part<TextField>(*sent.send_ok_mc, "rand_id_txt");
    sent.copyBtn = part<MovieClip>(*sent.send_ok_mc, "copyBtn");
    sent.copyBtn2 = part<MovieClip>(*sent.send_ok_mc, "copyBtn2");
    sent.copyMC = part<MovieClip>(*sent.send_ok_mc, "copyMC");
    sent.copyMC2 = part<MovieClip>(*sent.send_ok_mc, "copyMC2");
    sent.canBtn = part<MovieClip>(*sent.pane, "canBtn");
    sent.ng_mc = part<MovieClip>(*sent.pane, "ng_mc");
    sent.contactButton = part<MovieClip>(*sent.pane, "contactButton");
    sent.closeBtn = part<MovieClip>(*sent.pane, "closeBtn");
    sent.closeConfirm = part<MovieClip>(*sent.pane, "closeConfirm");
    sent.yesBtn = part<MovieClip>(*sent.closeConfirm, "yesBtn");
    sent.noBtn = part<MovieClip>(*sent.closeConfirm, "noBtn");
    prepareNotice(*sent.copyMC);
    prepareNotice(*sent.copyMC2);

    ReceivePane& receive = jusin_in;
    receive.pane = part<MovieClip>(*this, "jusin_in");
    receive.closeBtn = part<MovieClip>(*receive.pane, "closeBtn");
    receive.jusinBtn = part<MovieClip>(*receive.pane, "jusinBtn");
    receive.ng_mc = part<MovieClip>(*receive.pane, "ng_mc");
    receive.ng_mc2 = part<MovieClip>(*receive.pane, "ng_mc2");
    receive.ng_mc3 = part<MovieClip>(*receive.pane, "ng_mc3");
    receive.input_mc = part<MovieClip>(*receive.pane, "input_mc");
    receive.savekey_txt = part<TextField>(*receive.input_mc, "savekey_txt");
    receive.rand_id_txt = part<TextField>(*receive.input_mc, "rand_id_txt");
    receive.haritukeBtn = part<MovieClip>(*receive.input_mc, "haritukeBtn");
    receive.haritukeBtn2 = part<MovieClip>(*receive.input_mc, "haritukeBtn2");
    prepareInput(*receive.savekey_txt);
    prepareInput(*receive.rand_id_txt);

    jusin2_in = part<MovieClip>(*this, "jusin2_in");
    tushinchu = part<MovieClip>(*this, "tushinchu");
    umeume = part<TextField>(*this, "umeume");
    umeume->setVisible(false);

    // Runs only after all five panes are assigned, as it dereferences each of them; part()
    // guarantees that none is null.
    hideAllPanes();
    tushinchu->setVisible(false);
}

void DataIkouMC::hideAllPanes() {
    for (MovieClip* pane : {top_in.pane.get(), sousin_in.pane.get(), sousin2_in.pane.get(),
                            jusin_in.pane.get(), jusin2_in.get()}) {
        pane->setVisible(false);
    }
}

// The other panes are left as they are, so a change of pane needs hideAllPanes() first.
void DataIkouMC::showPane(MovieClip& pane) {
    pane.setX(PANE_X);
    pane.setY(PANE_Y);
    pane.setVisible(true);
}

// Starts at frame 2 because the script set there by prepareNotice() is what makes the notice
// visible.
void DataIkouMC::playCopied(MovieClip& notice) {
    notice.gotoAndPlay(2);
}

}  // namespace tovinka
