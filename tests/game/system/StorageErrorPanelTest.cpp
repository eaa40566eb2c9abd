/*
 * Raises the storage error panel in its different situations and checks its place, text and button
 * on a real stage. A store opened on an unreadable save raises the panel before it has a host, so
 * the cover is attached only when setPanelHost is called; panels raised later go straight to the
 * host's root. Frame ticks and pointer events are sent through the stage, so they take the same
 * path as in the running application. The SQL and write failures are provoked in a real database.
 */
#include <gtest/gtest.h>

#include "game/system/TestPanelHost.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/StoreFixture.h"

namespace tovinka::system::testing {
namespace {

// The panel on a real stage: the host's root is a sprite on it, as the application root is.
class StorageErrorPanelTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        stage = std::make_shared<platform::Stage>();
        stage->addChild(host.root);
        // Gives the root a child of its own, so that being on top means more than being the only
        // child.
        host.root->addChild(std::make_shared<platform::Sprite>());
    }

    // A save panel raised at start, before the root could be given to the store.
    MySqlLite& openOnUnreadableSave() {
        MySqlLite& first = open();
        first.data["coins"] = "42";
        first.flush();
        first.backupEXE();
        MySqlLite::disposeAll();
        writeFile(savePath(), "garbage");
        // Dates the save ten seconds after its backup. In StartCheckTest, where both files carry
        // the same time, a damaged save is restored by itself and no panel appears.
        std::filesystem::last_write_time(
            savePath(), std::filesystem::last_write_time(backupPath()) + std::chrono::seconds(10));
        return open();
    }

    platform::Rect coverBounds(const StorageErrorPanel& panel) {
        // Measured in stage coordinates, so an offset of the cover or of the root is included.
        return panel.cover()->getBounds(stage.get());
    }

    std::shared_ptr<platform::Stage> stage;
    TestPanelHost host;
};

TEST_F(StorageErrorPanelTest, APanelRaisedAtStartCoversTheDesignExtentOnceAHostExists) {
    MySqlLite& store = openOnUnreadableSave();
    const StorageErrorPanel& panel = store.oneSQL().panel();
    ASSERT_TRUE(panel.isShown());
    // The panel counts as shown although nothing can draw it yet.
    EXPECT_EQ(panel.cover()->parent(), nullptr);

    host.height = 1270;  // the screen fit runs after the store opened; the panel keeps its size
    store.setPanelHost(&host);
    EXPECT_EQ(panel.cover()->parent(), host.root.get());
    EXPECT_EQ(host.root->getChildIndex(panel.cover().get()), host.root->numChildren() - 1);
    const auto bounds = coverBounds(panel);
    EXPECT_DOUBLE_EQ(bounds.x, 0);
    EXPECT_DOUBLE_EQ(bounds.y, 0);
    EXPECT_DOUBLE_EQ(bounds.width, 640);
    EXPECT_DOUBLE_EQ(bounds.height, 1120);

    EXPECT_EQ(panel.textField()->htmlText(), panel.message());
    EXPECT_DOUBLE_EQ(panel.textField()->x(), 50);
    EXPECT_DOUBLE_EQ(panel.textField()->y(), 50);
    // The design width less a margin of 50 on either side: 640 - 2 x 50 = 540. The button then
    // follows the text downwards, starting where the text box ends.
    EXPECT_DOUBLE_EQ(panel.textField()->boxWidth(), 540);
    EXPECT_DOUBLE_EQ(panel.textField()->boxHeight(), panel.textField()->textHeight() + 20);
    EXPECT_GT(panel.textField()->numLines(), 10);
    EXPECT_DOUBLE_EQ(panel.button()->x(), 100);
    EXPECT_DOUBLE_EQ(panel.button()->y(), 50 + panel.textField()->boxHeight());
}

TEST_F(StorageErrorPanelTest, APanelShownLaterTakesTheCurrentDisplayExtent) {
    MySqlLite& store = open();
    host.width = 700;
    host.height = 1270;
    store.setPanelHost(&host);
    store.oneSQL().dispErrPop("テスト<br>二行目");
    const auto bounds = coverBounds(store.oneSQL().panel());
    // The larger extent is centred on the design stage: (640 - 700) / 2 = -30 and (1120 - 1270) /
    // 2 = -75.
    EXPECT_DOUBLE_EQ(bounds.x, -30);
    EXPECT_DOUBLE_EQ(bounds.y, -75);
    EXPECT_DOUBLE_EQ(bounds.width, 700);
    EXPECT_DOUBLE_EQ(bounds.height, 1270);
    EXPECT_EQ(store.oneSQL().panel().textField()->numLines(), 2);
    // Raised with a text alone, the panel has no action to offer and hides its button.
    EXPECT_FALSE(store.oneSQL().panel().button()->visible());
}

TEST_F(StorageErrorPanelTest, ThePanelStaysOnTopEveryFrameUnlessSuspended) {
    MySqlLite& store = open();
    store.setPanelHost(&host);
    store.oneSQL().dispErrPop("上に");
    const auto& cover = store.oneSQL().panel().cover();

    auto popup = std::make_shared<platform::Sprite>();
    // Added after the panel, so it lies above the cover until a frame tick puts the cover back on
    // top.
    host.root->addChild(popup);
    host.suspended = true;
    stage->tickFrame();
    EXPECT_EQ(host.root->getChildAt(host.root->numChildren() - 1), popup);

    host.suspended = false;
    stage->tickFrame();
    EXPECT_EQ(host.root->getChildAt(host.root->numChildren() - 1), cover);
}

TEST_F(StorageErrorPanelTest, APointerTapOnTheButtonRestoresTheBackup) {
    MySqlLite& store = openOnUnreadableSave();
    store.setPanelHost(&host);
    const auto& button = store.oneSQL().panel().button();
    // Pointer events take stage coordinates, so the middle of the button is converted from its
    // own.
    const auto centre = button->localToGlobal({button->width() / 2, button->height() / 2});
    // A tap elsewhere on the cover does nothing.
    stage->pointerDown(0, 320, 20);
    stage->pointerUp(0, 320, 20);
    // Still the damaged bytes, so the restore has not started.
    EXPECT_EQ(readFile(savePath()), "garbage");

    stage->pointerDown(0, centre.x, centre.y);
    stage->pointerUp(0, centre.x, centre.y);
    EXPECT_EQ(store.oneSQL().panel().message(),
              "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");
    // Read through a fresh start, which shows that the backup's value reached the file and not
    // just memory.
    EXPECT_EQ(restart().data["coins"], SaveValue("42"));
}

TEST_F(StorageErrorPanelTest, TheSqlErrorPanelShowsTheEscapedStatement) {
    MySqlLite& store = open();
    store.execute("SELECT * FROM missing WHERE a < ? AND b = '&'", {SaveValue("x")});
    const std::string& text = store.oneSQL().panel().message();
    // Searching backwards from position 0 can match only at the start, so this compares a prefix
    // and leaves the rest of the message open. The statement is escaped because the panel shows
    // HTML; after it come the bound values, SQLite's error code 1 and its message.
    EXPECT_EQ(text.rfind("SQLエラー<br>-------------------<br>SELECT * FROM missing WHERE a &lt; ? AND b = "
                         "&#039;&amp;&#039; "
                         "<br>-------------------<br><br>[0]=x, <br>1<br>no such table: missing",
                         0),
              0u)
        << text;
    EXPECT_TRUE(store.oneSQL().isPanelUp());
    EXPECT_TRUE(platform::Log::contains("[OneSQL] <ERROR> SQLエラー: SELECT * FROM missing"));
}

TEST_F(StorageErrorPanelTest, AFailedWriteShowsTheWriteFailedPanel) {
    // Fixes the free space the panel reports, which would otherwise differ from machine to
    // machine.
    platform::Files::instance().setFreeSpaceOverride(123'456'789);
    MySqlLite& store = open();
    store.execute("CREATE TABLE extra (v TEXT)");
    // SQLite does not set this limit below the current size, so the file has next to no room to
    // grow and the 100,000 characters cannot fit.
    store.execute("PRAGMA max_page_count = 3");
    store.oneSQL().insertAction("extra", {{"v", SaveValue(std::string(100000, 'x'))}});
    EXPECT_EQ(store.oneSQL().panel().message(),
              "データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<br>"
              "残容量：123,456,789 "
              "byte");
}

}  // namespace
}  // namespace tovinka::system::testing
