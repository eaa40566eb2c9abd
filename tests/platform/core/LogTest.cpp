#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tovinka::platform {
namespace {

TEST(LogTest, EveryEntryIsOneLineInTheFileAndTheHistory) {
    auto path =
        std::filesystem::temp_directory_path() / ("tovinka-log-" + std::to_string(::getpid())) / "t.log";
    Log::setEchoToStderr(false);
    ASSERT_TRUE(Log::openFile(path.string()));
    Log::setFrameCounter([] { return 42LL; });
    Log::write("first");
    Log::write("<html>\r\nfrom a server\nsecond line");
    Log::setFrameCounter(nullptr);
    Log::closeFile();
    Log::setEchoToStderr(true);
    std::ifstream in(path);
    std::string a, b, c;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, "[frame 42] first");
    EXPECT_EQ(b, "[frame 42] <html>\\r\\nfrom a server\\nsecond line");
    EXPECT_FALSE(std::getline(in, c));
    EXPECT_TRUE(Log::contains("from a server\\nsecond"));
    std::filesystem::remove_all(path.parent_path());
}

}  // namespace
}  // namespace tovinka::platform
