#include <cairo.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;

// An X server of its own for the duration of a test. Xvfb picks a free display number itself and
// reports it once it accepts clients, so tests running side by side never share (or race for) one.
class VirtualDisplay {
public:
    VirtualDisplay() {
        if (!fs::exists("/usr/bin/Xvfb")) return;
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1000x24", "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        char c = 0;
        pollfd wait{ready[0], POLLIN, 0};
        while (poll(&wait, 1, -1) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (number.empty()) {
            stop();
            return;
        }
        name_ = ":" + number;
    }
    ~VirtualDisplay() { stop(); }
    bool running() const { return pid_ > 0 && !name_.empty(); }
    const std::string& name() const { return name_; }

private:
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::string name_;
};

TEST(WindowTest, TheWindowShowsTheSameSceneAsHeadless) {
    VirtualDisplay display;
    if (!display.running()) GTEST_SKIP() << "Xvfb is not installed";
    fs::path dir = fs::temp_directory_path() / ("tovinka-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string shot = (dir / "window.png").string();
    std::string command = "DISPLAY=" + display.name() + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
                          std::string(TOVINKA_BINARY_DIR) + "/tovinka --frames 30 --storage " +
                          (dir / "s").string() + " --screenshot " + shot + " > " +
                          (dir / "out.txt").string() + " 2>&1";
    fs::create_directories(dir);
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    int width = cairo_image_surface_get_width(image);
    int height = cairo_image_surface_get_height(image);
    // A phone-shaped window, drawn (not left black) in its middle.
    EXPECT_GT(height, width);
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    uint32_t centre = *reinterpret_cast<const uint32_t*>(data + (height / 2) * stride + (width / 2) * 4);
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
    fs::copy(TOVINKA_TEST_ASSETS, dir / "assets", fs::copy_options::recursive);
    fs::remove(dir / "assets" / "textfile" / "SheepInfo.csv");
    std::string listing = (dir / "tree.txt").string();
    std::string command = "DISPLAY=" + display.name() + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
                          std::string(TOVINKA_BINARY_DIR) + "/tovinka --frames 30 --storage " +
                          (dir / "s").string() + " --assets " + (dir / "assets").string() + " --dump-tree " +
                          listing + " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4);
    std::ifstream in(listing);
    std::string tree((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The notice is the front-most object and says what is wrong.
    auto notice = tree.find("\nfailureNotice\t");
    ASSERT_NE(notice, std::string::npos) << tree;
    EXPECT_NE(tree.find("text=\"The game cannot start.", notice), std::string::npos) << tree;
    EXPECT_NE(tree.find("textfile/SheepInfo.csv cannot be read", notice), std::string::npos) << tree;
    EXPECT_EQ(tree.find("\n#", notice + 1), std::string::npos) << "something lies in front of the notice";
    fs::remove_all(dir);
}

// The X window of that title under `window`, or 0.
Window findWindow(::Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match) return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) found = findWindow(display, children[i], title);
        if (children) XFree(children);
    }
    return found;
}

// Asks the game's window to close, as a window manager's close button does.
bool closeGameWindow(const std::string& displayName) {
    ::Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return false;
    const Window window = findWindow(display, DefaultRootWindow(display), "tovinka");
    if (window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return window != 0;
}

TEST(WindowTest, ClosingTheWindowSavesTheLastStateFirst) {
    VirtualDisplay display;
    if (!display.running()) GTEST_SKIP() << "Xvfb is not installed";
    fs::path dir = fs::temp_directory_path() / ("tovinka-close-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string storage = (dir / "s").string();
    const std::string log = (dir / "out.txt").string();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        freopen(log.c_str(), "w", stderr);
        const std::string exe = std::string(TOVINKA_BINARY_DIR) + "/tovinka";
        execl(exe.c_str(), "tovinka", "--storage", storage.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const fs::path save = dir / "s" / "tovinkaDB.db";
    // Waits go by what the game does, not by the clock: a slow machine only makes them longer.
    int status = 0;
    bool gone = false;
    const auto goneNow = [&] { return gone = gone || waitpid(pid, &status, WNOHANG) != 0; };
    while (!fs::exists(save) && !goneNow()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    bool closed = false;
    while (!closed && !goneNow()) {
        closed = closeGameWindow(display.name());
        if (!closed) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(closed) << "the game ended before its window could be closed";
    // A game that does not end after its close is caught by the test run's time-out.
    if (!gone) waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), {});
    const size_t suspended = output.find("アプリ中断");
    const size_t ended = output.find("exit() @ アプリを終了します。");
    ASSERT_NE(suspended, std::string::npos) << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    ASSERT_NE(ended, std::string::npos);
    EXPECT_LT(suspended, ended);
    const std::string query = "sqlite3 " + save.string() +
                              " \"SELECT count(*) FROM etc_data_tovinka WHERE key = 'lastAppData'\"";
    FILE* pipe = popen(query.c_str(), "r");
    char count[16] = {};
    ASSERT_TRUE(pipe && std::fgets(count, sizeof count, pipe));
    pclose(pipe);
    EXPECT_EQ(std::string(count), "1\n") << "the suspend time saved before the end";
    fs::remove_all(dir);
}

}  // namespace
