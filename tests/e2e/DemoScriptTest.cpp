#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The README's headless demo must keep playing through every scene it visits.
TEST(DemoScriptTest, PlaysEverySceneAndWritesOneScreenshotEach) {
    fs::path dir = fs::temp_directory_path() / ("tovinka-demo-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string command = "cd " + dir.string() + " && " + TOVINKA_BINARY_DIR + "/tovinka --headless --seed 3 --storage " +
                          (dir / "storage").string() + " --script " + TOVINKA_SOURCE_DIR + "/scripts/demo.play" +
                          " > out.txt 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (const char* name :
         {"consent.png", "title.png", "farm.png", "capture-area-select.png", "mix-room.png", "fever.png", "fever-result.png",
          "farm-later.png", "capsule.png"}) {
        EXPECT_TRUE(fs::exists(dir / name)) << name;
        EXPECT_GT(fs::exists(dir / name) ? fs::file_size(dir / name) : 0, 1000u) << name;
    }
    fs::remove_all(dir);
}

}  // namespace
