#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "game/system/SaveValuePrinter.h"
#include "support/StoreFixture.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"

namespace tovinka::system::testing {
namespace {

namespace fs = std::filesystem;

const std::string kWriteFailed = "データの書き込みに失敗しました。";

// The storage folder on a small file system of its own (a private mount namespace of this test
// process), so the disk can really fill up and the folder really turn read-only.
class WriteFailureTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        fs::create_directories(storage_);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tovinka-test", storage_.c_str(), "tmpfs", 0, "size=64m") != 0) {
            GTEST_SKIP() << "this machine lets the test mount no file system";
        }
        mounted_ = true;
    }
    void TearDown() override {
        MySqlLite::disposeAll();
        if (mounted_) ::umount2(storage_.c_str(), MNT_DETACH);
        StoreFixture::TearDown();
    }

    // Fills the storage file system to the last byte.
    void fillDisk() {
        const int fd = ::open((storage_ + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        std::vector<char> block(1 << 20, 'f');
        for (size_t size = block.size(); size > 0; size /= 2) {
            while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
            }
        }
        ::close(fd);
    }
    void freeDisk() { fs::remove(storage_ + "/filler"); }
    // Makes the folder read-only as the player's device would: no file can be made in it. Root passes
    // over file modes, so the test drops the capabilities that let it while the folder is read-only.
    void setReadOnly(bool readOnly) { setReadOnly(storage_, readOnly ? fs::perms(0555) : fs::perms(0755)); }
    // The same for one file or folder with the modes given (writable modes give the capabilities back).
    void setReadOnly(const std::string& path, fs::perms modes) {
        fs::permissions(path, modes);
        const bool readOnly = (modes & fs::perms::owner_write) == fs::perms::none;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        ASSERT_EQ(::syscall(SYS_capget, &header, data), 0);
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            const uint32_t bit = 1u << (cap % 32);
            if (readOnly) {
                data[cap / 32].effective &= ~bit;
            } else {
                data[cap / 32].effective |= data[cap / 32].permitted & bit;
            }
        }
        ASSERT_EQ(::syscall(SYS_capset, &header, data), 0);
    }
    static size_t panelsShown() {
        const auto& lines = platform::Log::history();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("エラーパネル: 書き込み失敗") != std::string::npos;
        }));
    }

    bool mounted_ = false;
};

TEST_F(WriteFailureTest, AFullDiskShowsThePanelOncePerStreakAndLosesNothingOnceThereIsRoom) {
    MySqlLite& store = open();
    store.data["coins"] = 10;
    ASSERT_TRUE(store.flush());
    fillDisk();

    store.data["coins"] = 11;
    store.data["sheep"] = SaveList{"a", "b"};
    EXPECT_FALSE(store.flush());
    OneSQL& layer = store.oneSQL();
    ASSERT_TRUE(layer.panel().isShown());
    EXPECT_EQ(layer.panel().message().rfind(kWriteFailed, 0), 0u);
    EXPECT_FALSE(layer.isPanelUp()) << "a failed write must not stop the store";

    // The player closes the panel and plays on; further failures of the streak do not bring it back.
    platform::MouseEvent click(platform::MouseEvent::CLICK, 150, 900);
    layer.panel().button()->dispatchEvent(click);
    EXPECT_FALSE(layer.panel().isShown());
    store.data["coins"] = 12;
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(layer.panel().isShown());
    EXPECT_EQ(panelsShown(), 1u);

    freeDisk();
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(layer.isWriteFailing());
    EXPECT_TRUE(platform::Log::contains("書き込みが再開しました"));
    MySqlLite& again = restart();
    EXPECT_EQ(again.data["coins"], SaveValue("12"));
    EXPECT_EQ(again.data["sheep"], SaveValue(SaveList{"a", "b"}));
}

TEST_F(WriteFailureTest, AReadOnlyFolderShowsThePanelUntilWritableAgainAndANewStreakShowsItAgain) {
    MySqlLite& store = open();
    store.data["coins"] = 1;
    ASSERT_TRUE(store.flush());
    setReadOnly(true);
    store.data["coins"] = 2;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.oneSQL().panel().isShown());
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(panelsShown(), 1u);

    setReadOnly(false);
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.oneSQL().panel().isShown()) << "a write that worked takes the panel down";
    EXPECT_EQ(row(savePath(), "coins")->first, "2");

    setReadOnly(true);
    store.data["coins"] = 3;
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(panelsShown(), 2u);
    setReadOnly(false);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(restart().data["coins"], SaveValue("3"));
}

// SQLite opens a write-protected save read-only by itself, and a connection once open never learns that
// the file or folder became writable: the store reopens its write connection at the save point after a
// failed write, and the panel behaves as for any failed write.
TEST_F(WriteFailureTest, ASaveReadOnlyAtStartSavesAtTheFirstSavePointOnceItIsWritable) {
    struct Case {
        const char* name;
        bool folder;
    };
    for (const Case& c : {Case{"the save file", false}, Case{"the storage folder", true}}) {
        SCOPED_TRACE(c.name);
        MySqlLite::disposeAll();
        fs::remove(savePath());
        fs::remove(backupPath());
        open().data["coins"] = 1;
        ASSERT_TRUE(open().flush());
        MySqlLite::disposeAll();
        const std::string path = c.folder ? storage_ : savePath();
        const fs::perms writable = c.folder ? fs::perms(0755) : fs::perms(0644);
        const size_t panelsBefore = panelsShown();
        setReadOnly(path, c.folder ? fs::perms(0555) : fs::perms(0444));

        MySqlLite& store = open();
        ASSERT_EQ(store.data["coins"], SaveValue("1")) << "a read-only save still loads";
        store.data["coins"] = 2;
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(store.oneSQL().panel().isShown());
        EXPECT_EQ(panelsShown(), panelsBefore + 1);
        EXPECT_FALSE(store.flush()) << "still read-only";
        EXPECT_EQ(panelsShown(), panelsBefore + 1) << "one panel per streak";

        setReadOnly(path, writable);
        store.data["coins"] = 3;
        EXPECT_TRUE(store.flush());
        EXPECT_FALSE(store.oneSQL().panel().isShown()) << "a write that worked takes the panel down";
        EXPECT_FALSE(store.oneSQL().isPanelUp());
        EXPECT_EQ(row(savePath(), "coins")->first, "3");
        EXPECT_EQ(restart().data["coins"], SaveValue("3"));
    }
}

}  // namespace
}  // namespace tovinka::system::testing
