/*
 * Exercises the process-wide Files object against a real folder tree that is made for each test
 * and deleted after it. The fixture points Files at a storage and an install folder under one
 * temporary root, and tests then compare returned values and error codes with what is really on
 * disk. Many failures are checked twice, once as a code and once as a log line, so the log history
 * is cleared where a line must belong to one call. Asynchronous reads put their completions on the
 * shared event queue, and a test has to drain it before it looks at results.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

namespace fs = std::filesystem;

// Copies the characters without a terminating zero, so the vector's size equals the text's length.
std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

class FilesTest : public ::testing::Test {
protected:
    // Files, the event queue and the log outlive each test, so whatever an earlier test may have
    // left in them is reset here before the next one starts.
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, which is why the pattern has to be a
        // writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "tovinka-files-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // One path ends in a slash and the other does not, so the configuration test sees both
        // forms come out without one.
        files.configure(root + "/storage/", root + "/install");
        files.setFreeSpaceOverride(std::nullopt);
        files.setReverseAsyncCompletion(false);
        // A completion left over from another test could call a lambda whose captured locals are
        // gone.
        EventQueue::instance().clear();
        Log::clearHistory();
    }
    void TearDown() override {
        files.setFreeSpaceOverride(std::nullopt);
        fs::remove_all(root);
    }
    // Makes the parent folders first, because a stream does not create them. The stream is a
    // temporary, so the file is closed and complete when the method returns.
    void writeInstallFile(const std::string& name, const std::string& text) {
        fs::create_directories(fs::path(root + "/install/" + name).parent_path());
        std::ofstream(root + "/install/" + name, std::ios::binary) << text;
    }

    Files& files = Files::instance();
    // Storage and install are siblings below this folder, which lets a test place files that
    // belong to neither.
    std::string root;
};

TEST_F(FilesTest, ConfigureCreatesStorageAndTrimsSlashes) {
    EXPECT_EQ(files.storageDir(), root + "/storage");
    EXPECT_TRUE(fs::is_directory(files.storageDir()));
    EXPECT_EQ(files.storagePath("tovinkaDB.db"), root + "/storage/tovinkaDB.db");
    EXPECT_EQ(files.installPath("textfile/SheepInfo.csv"), root + "/install/textfile/SheepInfo.csv");
}

TEST_F(FilesTest, DefaultStorageFollowsXdgThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once because a later setenv may change or free the text that getenv returned.
    // Afterwards savedXdg only tells whether the variable was set.
    std::string saved = savedXdg ? savedXdg : "";
    // The trailing slash must not double in the result: "/data/home/" gives "/data/home/tovinka".
    setenv("XDG_DATA_HOME", "/data/home/", 1);
    EXPECT_EQ(Files::defaultStorageDir(), "/data/home/tovinka");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Files::defaultStorageDir(), "/home/player/.local/share/tovinka");
    if (savedXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST_F(FilesTest, WriteReadSizeAndModificationTime) {
    // Neither "deep" nor "er" exists yet, so the write has to create both folders itself.
    std::string path = files.storagePath("deep/er/save.bin");
    // Zero bytes in the middle and a 255 show that the data is not cut or converted as text would
    // be.
    std::vector<uint8_t> data = {0, 1, 2, 255, 0, 42};
    ASSERT_EQ(files.writeBytes(path, data), FileError::None);
    EXPECT_TRUE(files.exists(path));
    EXPECT_EQ(files.readBytes(path).value, data);
    EXPECT_EQ(files.size(path).value, 6u);

    // The two entries are access and modification time, each as seconds and nanoseconds.
    // 1700000000 s and 250000000 ns make 1700000000250 ms, so a result rounded to whole seconds
    // would fail.
    struct timespec times[2] = {{1700000000, 250000000}, {1700000000, 250000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(files.modificationTimeMs(path).value, 1700000000250);

    // A rewrite replaces the whole file and leaves no temporary file beside it.
    ASSERT_EQ(files.writeBytes(path, bytesOf("x")), FileError::None);
    EXPECT_EQ(files.readBytes(path).value, bytesOf("x"));
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator{}),
              1);
}

TEST_F(FilesTest, FailuresAreDistinctAndLogged) {
    std::string missing = files.storagePath("missing.db");
    struct Case {
        const char* what;
        FileError got;
        FileError expected;
    };
    // The folder and the plain file must exist before the table below, because its initialisers
    // already call the operations.
    fs::create_directories(files.storagePath("folder"));
    std::ofstream(files.storagePath("plain")) << "x";
    Case cases[] = {
        {"read missing", files.readBytes(missing).error, FileError::NotFound},
        {"size missing", files.size(missing).error, FileError::NotFound},
        {"mtime missing", files.modificationTimeMs(missing).error, FileError::NotFound},
        {"read a folder", files.readBytes(files.storagePath("folder")).error, FileError::Unreadable},
        {"read empty path", files.readBytes("").error, FileError::InvalidPath},
        {"copy missing", files.copy(missing, files.storagePath("b")), FileError::NotFound},
        {"write under a file", files.writeBytes(files.storagePath("plain/x"), bytesOf("y")),
         FileError::Unwritable},
        {"write a folder path", files.writeBytes(files.storagePath("folder/"), bytesOf("y")),
         FileError::InvalidPath},
        {"remove missing", files.remove(missing), FileError::None},
    };
    // Comparing the names instead of the enum values makes a mismatch readable, and the text after
    // it tells which case failed.
    for (const auto& c : cases) EXPECT_STREQ(toString(c.got), toString(c.expected)) << c.what;
    EXPECT_TRUE(Log::contains("Files: cannot read " + missing + ": not found"));
    // The refused copy must not leave an empty target behind.
    EXPECT_FALSE(files.exists(files.storagePath("b")));

    // An empty path (a name that was never set) is refused by every operation, each with its log line.
    struct EmptyPathCase {
        const char* log;
        // Held as a callable, unlike the finished results in Case, so that the loop can clear the
        // log right before the call and know that the line it finds came from it.
        std::function<FileError()> call;
    };
    // Deleting an empty path is an error, although deleting a missing file above counts as
    // success.
    EmptyPathCase empty[] = {
        {"Files: cannot read : invalid path", [&] { return files.readBytes("").error; }},
        {"Files: cannot get the size of : invalid path", [&] { return files.size("").error; }},
        {"Files: cannot get the modification time of : invalid path",
         [&] { return files.modificationTimeMs("").error; }},
        {"Files: cannot get the free space of : invalid path", [&] { return files.freeSpace("").error; }},
        {"Files: cannot delete : invalid path", [&] { return files.remove(""); }},
        {"Files: cannot write : invalid path", [&] { return files.writeBytes("", bytesOf("y")); }},
    };
    for (const auto& c : empty) {
        Log::clearHistory();
        EXPECT_EQ(c.call(), FileError::InvalidPath) << c.log;
        EXPECT_TRUE(Log::contains(c.log)) << c.log;
    }
}

TEST_F(FilesTest, FullDiskRefusesWriteAndCopyAndKeepsTheOldFile) {
    std::string path = files.storagePath("tovinkaDB.db");
    ASSERT_EQ(files.writeBytes(path, bytesOf("old save")), FileError::None);
    // Four bytes are free, while the new contents and the file to copy are eight bytes each, so
    // both operations must be refused.
    files.setFreeSpaceOverride(4);
    EXPECT_EQ(files.freeSpace(files.storageDir()).value, 4u);
    EXPECT_EQ(files.writeBytes(path, bytesOf("new save")), FileError::DiskFull);
    EXPECT_EQ(files.copy(path, files.storagePath("tovinkaDB_BACKUP.db")), FileError::DiskFull);
    // The refusal has to come without harm to the target: the old contents are still whole.
    EXPECT_EQ(files.readBytes(path).value, bytesOf("old save"));
    EXPECT_FALSE(files.exists(files.storagePath("tovinkaDB_BACKUP.db")));
    EXPECT_TRUE(Log::contains("disk full"));

    // Without the override the figure comes from the disk itself, so the test can only ask that it
    // is above zero.
    files.setFreeSpaceOverride(std::nullopt);
    auto real = files.freeSpace(files.storageDir());
    ASSERT_TRUE(real.ok());
    EXPECT_GT(*real.value, 0u);
    EXPECT_EQ(files.freeSpace(files.storagePath("no/such/folder")).error, FileError::NotFound);
}

TEST_F(FilesTest, CopyReplacesTheTargetAndRemoveDeletes) {
    std::string from = files.storagePath("a.db");
    std::string to = files.storagePath("b.db");
    ASSERT_EQ(files.writeBytes(from, bytesOf("fresh")), FileError::None);
    // The target is 16 bytes and the source 5. A copy that wrote over the start without cutting
    // the rest would leave "and longer" behind.
    ASSERT_EQ(files.writeBytes(to, bytesOf("stale and longer")), FileError::None);
    EXPECT_EQ(files.copy(from, to), FileError::None);
    EXPECT_EQ(files.readBytes(to).value, bytesOf("fresh"));
    EXPECT_EQ(files.remove(to), FileError::None);
    EXPECT_FALSE(files.exists(to));
    EXPECT_TRUE(files.exists(from));
}

TEST_F(FilesTest, CreateEmptyMakesAnEmptyFileAndLeavesAnExistingOneAlone) {
    const std::string fresh = files.storagePath("fresh.db");
    EXPECT_EQ(files.createEmpty(fresh), FileError::None);
    EXPECT_EQ(*files.size(fresh).value, 0u);
    const std::string kept = files.storagePath("kept.db");
    // Needs contents, since an empty file could not show whether createEmpty had truncated it.
    ASSERT_EQ(files.writeBytes(kept, bytesOf("keep")), FileError::None);
    EXPECT_EQ(files.createEmpty(kept), FileError::None);
    EXPECT_EQ(*files.readBytes(kept).value, bytesOf("keep"));
    std::ofstream(files.storagePath("plain")) << "x";
    // "plain" is a regular file, so no folder of that name can be made to hold "x".
    EXPECT_EQ(files.createEmpty(files.storagePath("plain/x")), FileError::Unwritable);
    EXPECT_TRUE(Log::contains("Files: cannot create " + files.storagePath("plain/x")));
}

TEST_F(FilesTest, AFolderListsItsFilesSortedAndLinksAsWhatTheyPointTo) {
    const std::string folder = root + "/storage";
    // Created out of alphabetical order, so a sorted result cannot come from the order of
    // creation.
    for (const char* name : {"b.db", "a.db-journal", "c.txt"}) std::ofstream(folder + "/" + name) << "x";
    fs::create_directories(folder + "/logs");
    fs::create_symlink(folder + "/c.txt", folder + "/link-to-file");
    fs::create_directory_symlink(folder + "/logs", folder + "/link-to-folder");
    fs::create_symlink(folder + "/gone", folder + "/dangling");
    // The link to c.txt is listed under its own name because it leads to a file. The folder, the
    // link to it and the link whose target does not exist are left out.
    EXPECT_EQ(files.listFolder(folder), (std::vector<std::string>{"a.db-journal", "b.db", "c.txt", "link-to-file"}));
    // A missing folder gives an empty list, so a caller cannot tell it from an empty folder by the
    // result.
    EXPECT_TRUE(files.listFolder(root + "/missing").empty());
}

TEST_F(FilesTest, AsyncReadsCompleteBetweenFramesInEitherOrder) {
    writeInstallFile("textfile/A.csv", "a,1\n");
    writeInstallFile("textfile/B.csv", "b,2\n");
    for (bool reverse : {false, true}) {
        files.setReverseAsyncCompletion(reverse);
        std::vector<std::string> arrived;
        // Stores either the text or the name of the error, so that a failed read also takes a
        // place in the order. It refers to a local of this round, so the queue must be drained
        // before the round ends.
        auto record = [&](FileResult<std::string> r) {
            arrived.push_back(r.ok() ? *r.value : toString(r.error));
        };
        files.readTextAsync("textfile/A.csv", record);
        files.readTextAsync("textfile/B.csv", record);
        files.readTextAsync("textfile/Missing.csv", record);
        EXPECT_TRUE(arrived.empty()) << "a completion must not arrive inside the request";
        EventQueue::instance().drain();
        // The failed read keeps its turn and does not overtake the two good ones; in reverse mode
        // it comes first.
        std::vector<std::string> expected = {"a,1\n", "b,2\n", "not found"};
        if (reverse) std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(arrived, expected);
    }
}

TEST_F(FilesTest, AsyncReadRefusesPathsOutsideTheInstallFolder) {
    // This file really exists one level above the install folder. If "../secret.txt" were
    // followed, the read would succeed, so InvalidPath shows that the path itself was refused.
    std::ofstream(root + "/secret.txt") << "no";
    std::vector<FileError> errors;
    // The third path goes down one folder before climbing two, so a check of the first characters
    // alone would miss it.
    for (const char* path : {"../secret.txt", "/etc/passwd", "textfile/../../secret.txt", ""}) {
        files.readTextAsync(path, [&](FileResult<std::string> r) { errors.push_back(r.error); });
    }
    EventQueue::instance().drain();
    // Exactly four entries also means that each refused request called back once.
    EXPECT_EQ(errors, std::vector<FileError>(4, FileError::InvalidPath));
}

TEST_F(FilesTest, LogFileGoesToStorageLogs) {
    ASSERT_TRUE(files.openLogFile());
    Log::write("line for the file");
    // Closed before reading, so the check does not depend on when the log flushes its text.
    Log::closeFile();
    std::ifstream log(files.storagePath("logs/tovinka.log"));
    // The empty braces become a default iterator, which marks the end of the stream, so the whole
    // file is read.
    std::string content((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(content.find("line for the file\n"), std::string::npos);
}

}  // namespace
}  // namespace tovinka::platform
