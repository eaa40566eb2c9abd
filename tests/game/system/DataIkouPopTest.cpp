/*
 * Walks the transfer popup through sending, withdrawing and receiving a save against a real server
 * process. The popup picks its pane at each show() from stored state: a pending send ("dataikou"
 * at 1) brings back the codes, a received save brings back the received pane, and otherwise the
 * choice is shown. Taps go through the stage, and waitNet() runs frames until the server's reply
 * has changed the pane. The server must be up before the popup is given its address and must
 * outlast the game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataIkouMC.h"
#include "platform/desktop/Clipboard.h"
#include "platform/display/ScreenAudit.h"
#include "support/ShellFixture.h"
#include "support/TransferFixture.h"
#include "support/WireWait.h"
#include "system/DataIkouPop.h"
#include "system/SaveTransfer.h"

namespace tovinka::testing {
namespace {

using system::DataIkouPop;

// The game booted to the title with the transfer popup shown, talking to a transfer server.
class DataIkouPopTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        serverRoot = root_ + "-server";
        std::filesystem::create_directories(serverRoot);
        // The server starts first because its url, needed by setDomain() below, is read from it. A
        // failed ASSERT in SetUp keeps the test body from running, so the tests can use pop
        // without a check.
        ASSERT_TRUE(server.start(serverRoot));
        boot();
        pop = main->dataIkouPop.get();
        ASSERT_NE(pop, nullptr);
        pop->show();
        ASSERT_TRUE(pop->transfer().setDomain(server.url));
    }
    void TearDown() override {
        // The popup and anything it has under way go before the server.
        shutDown();
        // Stopped before its folder is removed below, as it may still have files open there.
        server.stop();
        ShellFixture::TearDown();
        std::filesystem::remove_all(serverRoot);
    }

    DataIkouMC& mc() { return pop->mc(); }
    void tapOn(const DataIkouMC::Clip& button) {
        const auto at = where(*button);
        tap(at.x, at.y);
    }
    // Frames of about a millisecond each until the condition holds, waiting on the wire while a request
    // is out, so that the server's replies arrive before any time-out.
    bool waitNet(const std::function<bool()>& condition) {
        return passUntil(condition, [this] { frame(0.03); }, 3000);
    }
    std::string text(const std::string& key) { return main->so->data[key].toText(); }
    // Goes from the choice pane to the pane with the codes, so the choice must be showing. The
    // tushinchu clip has to be up while the request is out and gone once the reply is in.
    void sendNow() {
        tapOn(mc().top_in.okuruBtn);
        ASSERT_TRUE(mc().sousin_in.pane->visible());
        tapOn(mc().sousin_in.sendBtn);
        EXPECT_TRUE(mc().tushinchu->visible());
        ASSERT_TRUE(waitNet([&] { return mc().sousin2_in.pane->visible(); }));
        EXPECT_FALSE(mc().tushinchu->visible());
    }

    TransferServerProcess server;
    std::string serverRoot;
    DataIkouPop* pop = nullptr;
};

TEST_F(DataIkouPopTest, SendShowsTheCodesUntilTheyAreWithdrawn) {
    EXPECT_TRUE(mc().top_in.pane->visible());
    EXPECT_EQ(mc().parent(), main.get());
    sendNow();
    const auto& sent = mc().sousin2_in;
    EXPECT_EQ(sent.savekey_txt->text(), text("savekey"));
    EXPECT_EQ(sent.rand_id_txt->text(), text("rand_id"));
    EXPECT_EQ(sent.savekey_txt->text().size(), 8u);
    EXPECT_EQ(storeInt("dataikou"), 1);
    // Closing is offered only after a withdrawal has failed; until then the pane is left by
    // withdrawing.
    EXPECT_FALSE(sent.closeBtn->visible());
    EXPECT_DOUBLE_EQ(sent.pane->x(), DataIkouMC::PANE_X);
    EXPECT_DOUBLE_EQ(sent.pane->y(), DataIkouMC::PANE_Y);

    tapOn(sent.copyBtn2);
    EXPECT_EQ(platform::Clipboard::instance().text(), text("rand_id"));
    EXPECT_TRUE(sent.copyMC2->visible());
    // Long enough for the copied notice to play out; it must also be back on frame 1 so that the
    // next copy plays it from the start.
    frames(30);
    EXPECT_FALSE(sent.copyMC2->visible());
    EXPECT_EQ(sent.copyMC2->currentFrame(), 1);

    // Shown again (as at a scene change), the pending send comes back.
    pop->show();
    EXPECT_TRUE(sent.pane->visible());
    EXPECT_FALSE(mc().top_in.pane->visible());

    // The withdrawal takes effect with the server's reply: the pending mark and the key are
    // cleared and the send pane returns without its failure mark.
    tapOn(sent.canBtn);
    ASSERT_TRUE(waitNet([&] { return mc().sousin_in.pane->visible(); }));
    EXPECT_EQ(storeInt("dataikou"), 0);
    EXPECT_EQ(text("savekey"), "");
    EXPECT_FALSE(mc().sousin_in.ng_mc->visible());
    tapOn(mc().sousin_in.closeBtn);
    EXPECT_EQ(pop->showFlg, 0);
    EXPECT_EQ(mc().parent(), nullptr);
}

TEST_F(DataIkouPopTest, AReceivedSaveKeepsTheReceivedPaneAtEveryShow) {
    sendNow();
    // The codes are noted before the pending state is overwritten below.
    const std::string key = text("savekey");
    const std::string id = text("rand_id");
    // The same device receives its own sent save, starting from the choice.
    main->so->data["dataikou"] = system::SaveValue(int32_t{0});
    pop->show();
    ASSERT_TRUE(mc().top_in.pane->visible());
    tapOn(mc().top_in.torikomuBtn);
    const auto& receive = mc().jusin_in;
    // The added line break and space stand for a sloppy paste; the codes must be trimmed for the
    // download to succeed.
    receive.savekey_txt->setText(key + "\n");
    receive.rand_id_txt->setText(" " + id);
    tapOn(receive.jusinBtn);
    EXPECT_TRUE(mc().tushinchu->visible());
    ASSERT_TRUE(waitNet([&] { return mc().jusin2_in->visible(); }));
    EXPECT_FALSE(mc().tushinchu->visible());
    EXPECT_FALSE(receive.pane->visible());
    // While this flag is set, flush() refuses to write, so the running game does not save over
    // what was received.
    EXPECT_TRUE(main->so->torikomiSaikidou);

    // "dataikou" was set to 0, which alone would lead to the choice pane; the received state takes
    // precedence.
    pop->close();
    pop->show();
    EXPECT_EQ(pop->showFlg, 1);
    EXPECT_TRUE(mc().jusin2_in->visible());
    EXPECT_FALSE(mc().top_in.pane->visible());
    EXPECT_FALSE(mc().sousin2_in.pane->visible());
}

TEST_F(DataIkouPopTest, CodesAreTrimmedAndLengthCheckedBeforeAnythingIsSent) {
    struct Case {
        std::string key, id;
        bool keyMark, idMark, sent;
    };
    // After trimming, a key needs 8 characters and an id 4. They are counted as characters, not
    // bytes: the eight kana take 24 bytes in UTF-8 and the four wide digits 12, and both pass.
    const std::vector<Case> cases = {
        {"", "", true, true, false},
        {"ABCDEFG", "1234", true, false, false},
        {"ABCDEFGHI", "1234", true, false, false},
        {"ABCDEFGH", "123", false, true, false},
        {"ABCDEFGH \r\n", " 1234\n", false, false, true},
        {"あいうえおかきく", "１２３４", false, false, true},
    };
    tapOn(mc().top_in.torikomuBtn);
    const auto& receive = mc().jusin_in;
    size_t downloads = 0;
    for (const auto& c : cases) {
        receive.savekey_txt->setText(c.key);
        receive.rand_id_txt->setText(c.id);
        tapOn(receive.jusinBtn);
        EXPECT_EQ(receive.ng_mc2->visible(), c.keyMark) << c.key;
        EXPECT_EQ(receive.ng_mc3->visible(), c.idMark) << c.id;
        if (c.sent) {
            ++downloads;
            // These codes belong to no save, so the request goes out and ends with the failure
            // mark.
            ASSERT_TRUE(waitNet([&] { return receive.ng_mc->visible(); })) << c.key;
            EXPECT_FALSE(mc().tushinchu->visible());
        }
        size_t logged = 0;
        // Counts the downloads since the server started, so the expected total is 0 for the first
        // four cases, then 1 and 2. A refused code that was sent all the same would show here.
        for (const auto& request : server.requests()) logged += request.path == "/ikou_ver2/save_get.php";
        EXPECT_EQ(logged, downloads) << c.key;
    }
    const auto last = server.requests().back();
    EXPECT_EQ(last.field("savekey"), "あいうえおかきく");
    EXPECT_FALSE(main->so->torikomiSaikidou);

    // Pasting keeps the text as it is, spaces included; trimming waits until the receive button is
    // pressed.
    platform::Clipboard::instance().setText("  PASTED12\n");
    tapOn(receive.haritukeBtn);
    EXPECT_EQ(receive.savekey_txt->text(), "  PASTED12\n");
    // Each x is one byte, so size() equals the number of characters left after the cut.
    platform::Clipboard::instance().setText(std::string(10000, 'x'));
    tapOn(receive.haritukeBtn2);
    EXPECT_EQ(receive.rand_id_txt->text().size(), DataIkouPop::MAX_PASTE_CHARS);
}

TEST_F(DataIkouPopTest, TheSentPaneCanBeLeftWhileTheServerCannotBeReached) {
    sendNow();
    server.stop();
    const auto& sent = mc().sousin2_in;
    tapOn(sent.canBtn);
    // With the server gone the withdrawal fails, which shows the mark and makes the close button
    // appear; the send stays pending.
    ASSERT_TRUE(waitNet([&] { return sent.ng_mc->visible(); }));
    EXPECT_EQ(storeInt("dataikou"), 1);
    ASSERT_TRUE(sent.closeBtn->visible());
    tapOn(sent.closeBtn);
    ASSERT_TRUE(sent.closeConfirm->visible());
    tapOn(sent.noBtn);
    EXPECT_FALSE(sent.closeConfirm->visible());
    EXPECT_EQ(pop->showFlg, 1);
    tapOn(sent.closeBtn);
    tapOn(sent.yesBtn);
    EXPECT_EQ(pop->showFlg, 0);
    EXPECT_EQ(mc().parent(), nullptr);
    // Leaving does not cancel: the mark stays at 1, so the next show() brings the codes back, with
    // the old failure mark gone and the withdrawal ready to be tried again.
    EXPECT_EQ(storeInt("dataikou"), 1);

    pop->show();
    EXPECT_TRUE(sent.pane->visible());
    EXPECT_TRUE(sent.canBtn->visible());
    EXPECT_FALSE(sent.ng_mc->visible());
}

// Shown over the title, the transfer screen is modal: its background covers the window and no tap
// reaches the title's buttons behind it.
TEST_F(DataIkouPopTest, TheTransferScreenKeepsEveryTapFromTheTitle) {
    platform::ScreenAudit audit(*stage);
    // Without a cover the two checks below might simply have nothing to report, so its presence is
    // required first.
    ASSERT_NE(audit.topModalCover(), nullptr) << "the transfer screen has no modal cover";
    std::string findings;
    for (const auto& f : audit.run()) {
        // Findings of other checks are left out, and the text kept here is printed if the
        // comparison fails.
        if (f.check == "dim-short" || f.check == "tap-through-modal") findings += f.line() + "\n";
    }
    EXPECT_EQ(findings, "");
}

}  // namespace
}  // namespace tovinka::testing
