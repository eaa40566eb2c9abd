#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovinka::platform {

// Why a file operation failed.
enum class FileError { None, NotFound, Unreadable, Unwritable, DiskFull, InvalidPath };

// The text form of an error, for log lines.
const char* toString(FileError error);

// Result of an operation that gives a value or an error.
template <typename T>
struct FileResult {
    std::optional<T> value;
    FileError error = FileError::None;
    bool ok() const { return value.has_value(); }
};

// The device's file system: the app-storage folder (saves, logs, outbox) and the read-only
// install folder (assets). Paths given to these operations are absolute.
class Files {
public:
    // The one file service of the process, set to the default folders until configured.
    static Files& instance();
    // $XDG_DATA_HOME/tovinka, else ~/.local/share/tovinka.
    static std::string defaultStorageDir();
    // The build's assets folder.
    static std::string defaultInstallDir();

    // Sets the app-storage folder (created when missing) and the install folder.
    void configure(const std::string& storageDir, const std::string& installDir);
    // The app-storage folder, without a trailing slash.
    const std::string& storageDir() const { return storageDir_; }
    // The install folder, without a trailing slash.
    const std::string& installDir() const { return installDir_; }
    // storageDir() + "/" + name.
    std::string storagePath(const std::string& name) const;
    // installDir() + "/" + name.
    std::string installPath(const std::string& name) const;

    // Whether a file or folder exists at the path.
    bool exists(const std::string& path) const;
    // Size in bytes.
    FileResult<uint64_t> size(const std::string& path) const;
    // Last modification time in milliseconds since the epoch.
    FileResult<int64_t> modificationTimeMs(const std::string& path) const;
    // Bytes free for the user on the volume holding the folder (or the test override).
    FileResult<uint64_t> freeSpace(const std::string& folder) const;
    // Copies a file, replacing the target; the target appears whole or not at all.
    FileError copy(const std::string& from, const std::string& to);
    // Deletes a file; a missing file is not an error.
    FileError remove(const std::string& path);
    // The names of the files directly in the folder, sorted; empty when it cannot be read.
    std::vector<std::string> listFolder(const std::string& folder) const;
    // Reads a whole file.
    FileResult<std::vector<uint8_t>> readBytes(const std::string& path) const;
    // Writes a whole file (folders created), replacing it; the file appears whole or not at all.
    FileError writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    // Creates an empty file where none exists (an existing file is left as it is). Nothing is synced:
    // a power cut can only take the empty file away again.
    FileError createEmpty(const std::string& path);
    // Reads a text file of the install folder (a path relative to it) without blocking; the
    // completion arrives between frames through the event queue.
    void readTextAsync(const std::string& relativePath,
                       std::function<void(FileResult<std::string>)> completion);

    // Sends the developer log also to logs/tovinka.log of the app-storage folder; false when it cannot.
    bool openLogFile();

    // Tests: report this many free bytes for every folder; nullopt restores the real value.
    void setFreeSpaceOverride(std::optional<uint64_t> bytes);
    // Tests: deliver pending asynchronous reads in reverse order of request.
    void setReverseAsyncCompletion(bool reverse);

private:
    struct AsyncRead {
        std::string relativePath;
        std::function<void(FileResult<std::string>)> completion;
    };
    Files();
    void deliverAsyncReads();

    std::vector<AsyncRead> asyncReads_;
    std::string storageDir_;
    std::string installDir_;
    std::optional<uint64_t> freeSpaceOverride_;
    bool reverseAsync_ = false;
};

}  // namespace tovinka::platform
