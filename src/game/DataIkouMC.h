#pragma once

#include <memory>
#include <string>

#include "common/ClipCommon.h"
#include "platform/display/TextField.h"

namespace tovinka {

// The transfer popup's layout clip: five panes, the "communicating" overlay and a hidden text field,
// looked up once when the clip is built. A part missing from the art is logged and stands in as a
// detached empty object, so the popup never meets a null part.
class DataIkouMC : public common::ClipCommon {
public:
    static constexpr const char* SYMBOL = "DataIkouMC";
    // Every pane that is brought up stands here.
    static constexpr double PANE_X = 20;
    static constexpr double PANE_Y = 50;

    using Clip = std::shared_ptr<platform::MovieClip>;
    using Text = std::shared_ptr<platform::TextField>;

    // Choice between sending and receiving.
    struct TopPane {
        Clip pane, closeBtn, okuruBtn, torikomuBtn;
    };
    // Send.
    struct SendPane {
        Clip pane, closeBtn, sendBtn, ng_mc;
    };
    // Sent: the codes, their copy buttons and notices, withdrawal, and the local way out (closeBtn with
    // its confirmation) while the server cannot be reached.
    struct SentPane {
        Clip pane, send_ok_mc;
        Text savekey_txt, rand_id_txt;
        Clip copyBtn, copyBtn2, copyMC, copyMC2, canBtn, ng_mc, contactButton, closeBtn, closeConfirm, yesBtn,
            noBtn;
    };
    // Receive: code entry.
    struct ReceivePane {
        Clip pane, closeBtn, jusinBtn, ng_mc, ng_mc2, ng_mc3, input_mc;
        Text savekey_txt, rand_id_txt;
        Clip haritukeBtn, haritukeBtn2;
    };

    DataIkouMC();

    // Hides the five panes (not the overlay).
    void hideAllPanes();
    // Places the pane at the pane position and shows it.
    void showPane(platform::MovieClip& pane);
    // Plays a copied notice from frame 2: it shows itself, runs through and hides again on frame 1.
    static void playCopied(platform::MovieClip& notice);

    TopPane top_in;
    SendPane sousin_in;
    SentPane sousin2_in;
    ReceivePane jusin_in;
    Clip jusin2_in;
    Clip tushinchu;
    Text umeume;
};

}  // namespace tovinka
