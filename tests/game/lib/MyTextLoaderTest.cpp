/*
 * Checks how a loader fetches text from the install folder, and when its outcome becomes visible.
 * The fixture points the shared file service at a temporary folder, and tests put their input
 * there before constructing a loader. Nothing is delivered by the constructor: draining the shared
 * event queue runs the listeners and sets the state that the checks read.
 */
#include "lib/MyTextLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/EventQueue.h"
#include "platform/files/Files.h"

namespace tovinka::lib {
namespace {

namespace fs = std::filesystem;

class MyTextLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of one another's folders.
        root_ = fs::temp_directory_path() / ("tovinka_loader_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "install" / "textfile");
        platform::Files::instance().configure((root_ / "storage").string(), (root_ / "install").string());
        platform::EventQueue::instance().clear();
    }
    void TearDown() override {
        platform::EventQueue::instance().clear();
        fs::remove_all(root_);
    }
    void writeFile(const std::string& name, const std::string& content) {
        // Binary mode keeps the \r\n bytes exactly as given. The temporary stream closes at the
        // end of the statement, so the content is written before a loader asks for it.
        std::ofstream(root_ / "install" / "textfile" / name, std::ios::binary) << content;
    }

    fs::path root_;
};

TEST_F(MyTextLoaderTest, TextArrivesBetweenFramesAndTheListenerRunsOnce) {
    writeFile("a.csv", "x,y\n");
    int calls = 0;
    std::string received;
    MyTextLoader loader("a.csv", [&](const std::string& text) {
        ++calls;
        received = text;
    });
    EXPECT_FALSE(loader.isLoaded);
    platform::EventQueue::instance().drain();
    EXPECT_TRUE(loader.isLoaded);
    EXPECT_EQ(received, "x,y\n");
    EXPECT_EQ(loader.text, "x,y\n");
    EXPECT_EQ(calls, 1);
    // The listener is emptied once it has run, which also lets go of whatever it captured.
    EXPECT_FALSE(loader.additionalCompleteListener);
}

TEST_F(MyTextLoaderTest, ConvertLineBreaksMakesCarriageReturnsAndStripsTheEdges) {
    // Both \r\n and a lone \n become one \r, while spaces and breaks at either end disappear and
    // those between lines stay.
    writeFile("b.txt", " \r\nline1\r\nline2\nline3\n\n ");
    MyTextLoader loader("b.txt", nullptr, "textfile/", true);
    platform::EventQueue::instance().drain();
    EXPECT_EQ(loader.text, "line1\rline2\rline3");
}

TEST_F(MyTextLoaderTest, MissingFileReportsTheFailureAndNeverLoads) {
    bool completed = false;
    std::optional<platform::FileError> failure;
    MyTextLoader loader("missing.csv", [&](const std::string&) { completed = true; });
    // Attaching this after construction is early enough, because the failure is reported during
    // the drain.
    loader.failureListener = [&](platform::FileError error) { failure = error; };
    platform::EventQueue::instance().drain();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(loader.isLoaded);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, platform::FileError::NotFound);
    EXPECT_TRUE(loader.isFailed());
    EXPECT_EQ(loader.path(), "textfile/missing.csv");
}

TEST_F(MyTextLoaderTest, ArrivalAfterDisposeOrDestructionIsIgnored) {
    writeFile("c.csv", "1");
    bool called = false;
    MyTextLoader disposed("c.csv", [&](const std::string&) { called = true; });
    disposed.dispose();
    {
        // This loader is gone before the drain, so its pending arrival must not reach the object
        // or its listener.
        MyTextLoader destroyed("c.csv", [&](const std::string&) { called = true; });
    }
    platform::EventQueue::instance().drain();
    EXPECT_FALSE(called);
    EXPECT_FALSE(disposed.isLoaded);
}

}  // namespace
}  // namespace tovinka::lib
