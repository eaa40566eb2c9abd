/*
 * Starts the built game as a separate process on a private X server and judges it by what it
 * leaves behind: exit code, console output, a screenshot or a dump of the display tree. The first
 * test takes a normal start to the title, and the other two remove one asset file and look for the
 * message shown in its place. Each test skips itself without a running display and works in its
 * own temporary folder. That folder is deleted on the last line of a test, so a failed ASSERT
 * leaves it for inspection.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using tovinka::testing::VirtualDisplay;

// What the game wrote, for the message of a failed check.
std::string outputOf(const fs::path& dir) {
    // A file that cannot be opened gives an empty string, so this can be used in a failure message
    // whatever happened.
    std::ifstream in(dir / "out.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(WindowTest, TheWindowShowsTheSameSceneAsHeadless) {
    // Lives until the end of the test, so the server outlasts the game that std::system waits for.
    VirtualDisplay display;
    if (!display.running()) GTEST_SKIP() << "Xvfb is not installed";
    fs::path dir = fs::temp_directory_path() / ("tovinka-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string shot = (dir / "window.png").string();
    fs::create_directories(dir);
    // A window's frames follow the wall clock, so the shot waits for the title's first screen rather
    // than a frame count that a busy machine may reach before the start-up's files are read.
    const std::string script = (dir / "title.play").string();
    // The stream is a temporary and closes here, before the game reads the script.
    std::ofstream(script) << "wait-for @agreeButton @startButton 600\nwait 10\nscreenshot window.png\nquit\n";
    // The script names its screenshot without a folder, so the game is started from inside dir to
    // make it land at the path in shot.
    std::string command = "cd " + dir.string() + " && DISPLAY=" + display.name() +
                          " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " + std::string(TOVINKA_BINARY_DIR) +
                          "/tovinka --storage " + (dir / "s").string() + " --script " + script + " > " +
                          (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit, so a crash by signal has to stop the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << outputOf(dir);
    // Cairo returns a surface in an error state rather than null when the file is missing or
    // broken, so the status is what tells.
    cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    int width = cairo_image_surface_get_width(image);
    int height = cairo_image_surface_get_height(image);
    // A phone-shaped window, drawn (not left black) in its middle.
    EXPECT_GT(height, width);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    // Rows are stride bytes apart and a pixel takes 4 bytes: in a 600 by 1000 image this reads row
    // 500 at byte 1200.
    uint32_t centre = *reinterpret_cast<const uint32_t*>(data + (height / 2) * stride + (width / 2) * 4);
    // The mask drops the top byte, which holds no colour, so an opaque black pixel counts as 0
    // too.
    EXPECT_NE(centre & 0xffffff, 0u);
    cairo_surface_destroy(image);
    fs::remove_all(dir);
}

TEST(WindowTest, AStartUpThatCannotContinueShowsItsReasonInTheWindow) {
    VirtualDisplay display;
    if (!display.running()) GTEST_SKIP() << "Xvfb is not installed";
    fs::path dir = fs::temp_directory_path() / ("tovinka-window-fail-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The assets are copied because the next step deletes one; the shared test assets have to stay
    // whole for other tests.
    fs::copy(TOVINKA_TEST_ASSETS, dir / "assets", fs::copy_options::recursive);
    fs::remove(dir / "assets" / "textfile" / "SheepInfo.csv");
    std::string listing = (dir / "tree.txt").string();
    std::string command = "DISPLAY=" + display.name() + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
                          std::string(TOVINKA_BINARY_DIR) + "/tovinka --frames 30 --storage " +
                          (dir / "s").string() + " --assets " + (dir / "assets").string() + " --dump-tree " +
                          listing + " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4) << outputOf(dir);
    std::ifstream in(listing);
    std::string tree((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The notice is the front-most object and says what is wrong.
    auto notice = tree.find("\nfailureNotice\t");
    // Stops here if the notice is absent, since its position is the starting point of the searches
    // below.
    ASSERT_NE(notice, std::string::npos) << tree;
    EXPECT_NE(tree.find("text=\"The game cannot start.", notice), std::string::npos) << tree;
    EXPECT_NE(tree.find("textfile/SheepInfo.csv cannot be read", notice), std::string::npos) << tree;
    // Looks for a later line that begins with "#"; one after the notice would be an object drawn
    // over it.
    EXPECT_EQ(tree.find("\n#", notice + 1), std::string::npos) << "something lies in front of the notice";
    fs::remove_all(dir);
}

TEST(WindowTest, AMissingMasterDatabaseShowsTheStoragePanelInTheWindow) {
    VirtualDisplay display;
    if (!display.running()) GTEST_SKIP() << "Xvfb is not installed";
    fs::path dir = fs::temp_directory_path() / ("tovinka-window-master-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(TOVINKA_TEST_ASSETS, dir / "assets", fs::copy_options::recursive);
    // The start-up is given every test asset but the master database.
    fs::remove(dir / "assets" / "tovinkaDB_Master.db");
    const std::string listing = (dir / "tree.txt").string();
    const std::string command = "DISPLAY=" + display.name() + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
                                std::string(TOVINKA_BINARY_DIR) + "/tovinka --frames 30 --storage " +
                                (dir / "s").string() + " --assets " + (dir / "assets").string() +
                                " --dump-tree " + listing + " > " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // The same exit code as for the missing text file, so the two failures are told apart by the
    // tree and not by the code.
    EXPECT_EQ(WEXITSTATUS(status), 4) << outputOf(dir);
    std::ifstream in(listing);
    const std::string tree((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(tree.find("マスターデータが存在しません"), std::string::npos) << tree;
    // Two messages for one failure would be wrong here: the general notice must stay away when the
    // storage panel is shown.
    EXPECT_EQ(tree.find("\nfailureNotice\t"), std::string::npos) << "the game's own panel says it: " << tree;
    fs::remove_all(dir);
}

}  // namespace
