/*
 * Reads and writes whole files for the game under a storage folder and an install folder, turning
 * system errors into FileError values and log lines. Writes go to a temporary file that replaces
 * the target by renaming, so a failed write leaves the old content in place. Asynchronous reads
 * collect in a list that an EventQueue event empties, and their results go to the callers'
 * completions. Free space can be overridden and the delivery order reversed, which changes how
 * writes and asynchronous reads behave.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

namespace fs = std::filesystem;

// The writing flag decides only the cases where the error code alone does not tell, such as a
// permission error: Unwritable for a write, Unreadable for a read.
FileError fromErrno(int error, bool writing) {
    switch (error) {
        case ENOENT:
            return FileError::NotFound;
        case ENOTDIR:
            // A file where a folder should be: nothing to read there, and nothing can be written.
            return writing ? FileError::Unwritable : FileError::NotFound;
        case ENOSPC:
        // A used-up quota and a file above the size limit are reported like a full disk.
        case EDQUOT:
        case EFBIG:
            return FileError::DiskFull;
        case ENAMETOOLONG:
        case EINVAL:
            return FileError::InvalidPath;
        default:
            return writing ? FileError::Unwritable : FileError::Unreadable;
    }
}

// Without a saved errno the line carries only the FileError text, for refusals that come from a
// check here rather than from a system call.
void logFailure(const char* what, const std::string& path, FileError error, int savedErrno = 0) {
    std::string line = std::string("Files: cannot ") + what + " " + path + ": " + toString(error);
    if (savedErrno != 0) line += std::string(" (") + std::strerror(savedErrno) + ")";
    Log::write(line);
}

// At least one character is kept, so "/" stays "/", while "/data//" becomes "/data".
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A package path must stay inside the install folder.
bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    // Parts are compared whole: "a..b" passes, but "a/../b" is refused even though it would end up
    // inside the folder.
    for (const auto& part : fs::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

// One write call may take fewer bytes than asked. If 4096 of 10000 go out, the next round starts
// at byte 4096 with 5904 left. On false, errno still tells the caller why.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

const char* toString(FileError error) {
    switch (error) {
        case FileError::None:
            return "none";
        case FileError::NotFound:
            return "not found";
        case FileError::Unreadable:
            return "unreadable";
        case FileError::Unwritable:
            return "unwritable";
        case FileError::DiskFull:
            return "disk full";
        case FileError::InvalidPath:
            return "invalid path";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

// Sets the default paths without touching the disk; the storage folder is created by configure or
// by the first write into it.
Files::Files() : storageDir_(defaultStorageDir()), installDir_(defaultInstallDir()) {}

Files& Files::instance() {
    static Files files;
    return files;
}

std::string Files::defaultStorageDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, and the path then comes from HOME, or from the current
    // folder when HOME is unset or empty.
    if (dataHome != nullptr && dataHome[0] == '/') return withoutTrailingSlash(dataHome) + "/tovinka";
    const char* home = std::getenv("HOME");
    std::string base = home != nullptr && home[0] != '\0' ? withoutTrailingSlash(home) : std::string(".");
    return base + "/.local/share/tovinka";
}

std::string Files::defaultInstallDir() {
    return withoutTrailingSlash(TOVINKA_DEFAULT_ASSETS);
}

void Files::configure(const std::string& storageDir, const std::string& installDir) {
    storageDir_ = withoutTrailingSlash(storageDir);
    installDir_ = withoutTrailingSlash(installDir);
    std::error_code ec;
    fs::create_directories(storageDir_, ec);
    // A failure is only warned about: the new paths stay set, and later writes try to create the
    // folder again.
    if (ec) Log::warning("Files: cannot create the storage folder " + storageDir_ + ": " + ec.message());
}

std::string Files::storagePath(const std::string& name) const {
    return storageDir_ + "/" + name;
}

std::string Files::installPath(const std::string& name) const {
    return installDir_ + "/" + name;
}

bool Files::exists(const std::string& path) const {
    struct stat st {};
    // Folders count as existing too. Any stat failure gives false without a log line, and so does
    // a link whose target is gone.
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

FileResult<uint64_t> Files::size(const std::string& path) const {
    struct stat st {};
    if (path.empty()) {
        logFailure("get the size of", path, FileError::InvalidPath);
        return {std::nullopt, FileError::InvalidPath};
    }
    if (::stat(path.c_str(), &st) != 0) {
        // errno is copied at once because building and writing the log line may change it.
        int e = errno;
        FileError error = fromErrno(e, false);
        logFailure("get the size of", path, error, e);
        return {std::nullopt, error};
    }
    return {static_cast<uint64_t>(st.st_size), FileError::None};
}

FileResult<int64_t> Files::modificationTimeMs(const std::string& path) const {
    struct stat st {};
    if (path.empty()) {
        logFailure("get the modification time of", path, FileError::InvalidPath);
        return {std::nullopt, FileError::InvalidPath};
    }
    if (::stat(path.c_str(), &st) != 0) {
        int e = errno;
        FileError error = fromErrno(e, false);
        logFailure("get the modification time of", path, error, e);
        return {std::nullopt, error};
    }
    // The cast comes first so the product is computed in 64 bits. 12 s and 345678901 ns give 12345
    // ms.
    return {static_cast<int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000, FileError::None};
}

FileResult<uint64_t> Files::freeSpace(const std::string& folder) const {
    // The override answers before the folder is looked at, so even an empty folder name succeeds.
    if (freeSpaceOverride_) return {*freeSpaceOverride_, FileError::None};
    struct statvfs vfs {};
    if (folder.empty()) {
        logFailure("get the free space of", folder, FileError::InvalidPath);
        return {std::nullopt, FileError::InvalidPath};
    }
    if (::statvfs(folder.c_str(), &vfs) != 0) {
        int e = errno;
        FileError error = fromErrno(e, false);
        logFailure("get the free space of", folder, error, e);
        return {std::nullopt, error};
    }
    // Counts the blocks open to ordinary users, leaving out those reserved for root. 1000 blocks
    // of 4096 bytes give 4096000.
    return {static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize, FileError::None};
}

// The whole file is held in memory between reading and writing. A failed read leaves the target
// untouched and logs twice, once in readBytes and once here.
FileError Files::copy(const std::string& from, const std::string& to) {
    auto bytes = readBytes(from);
    if (!bytes.ok()) {
        logFailure("copy from", from, bytes.error);
        return bytes.error;
    }
    return writeBytes(to, *bytes.value);
}

FileError Files::createEmpty(const std::string& path) {
    // O_EXCL makes open fail with EEXIST when the path is taken. That counts as success below, and
    // what is there keeps its content. Parent folders are not created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) {
        const int e = errno;
        const FileError error = fromErrno(e, true);
        logFailure("create", path, error, e);
        return error;
    }
    if (fd >= 0) ::close(fd);
    return FileError::None;
}

FileError Files::remove(const std::string& path) {
    if (path.empty()) {
        logFailure("delete", path, FileError::InvalidPath);
        return FileError::InvalidPath;
    }
    // A file that is already gone counts as deleted, so deleting twice succeeds.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return FileError::None;
    int e = errno;
    FileError error = fromErrno(e, true);
    logFailure("delete", path, error, e);
    return error;
}

std::vector<std::string> Files::listFolder(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    // The entry's type comes from the directory read; a link counts as what it points to.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // A failed type check skips only this entry, because the increment sets ec anew before the
        // loop tests it.
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    }
    // Directory order is not defined, so sorting gives callers the same order on every run. A
    // folder that cannot be opened gives an empty list.
    std::sort(names.begin(), names.end());
    return names;
}

FileResult<std::vector<uint8_t>> Files::readBytes(const std::string& path) const {
    if (path.empty()) {
        logFailure("read", path, FileError::InvalidPath);
        return {std::nullopt, FileError::InvalidPath};
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        FileError error = fromErrno(e, false);
        logFailure("read", path, error, e);
        return {std::nullopt, error};
    }
    struct stat st {};
    // The check uses the open descriptor, so it concerns the very file that is read even if the
    // path changes meanwhile. Folders and devices are refused here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        logFailure("read", path, FileError::Unreadable);
        return {std::nullopt, FileError::Unreadable};
    }
    std::vector<uint8_t> bytes;
    // The size is only a hint for memory. Reading goes on to the end of the file, so one that
    // grows or shrinks meanwhile still gives what was read.
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            logFailure("read", path, FileError::Unreadable, e);
            return {std::nullopt, FileError::Unreadable};
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return {std::move(bytes), FileError::None};
}

FileError Files::writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (path.empty() || path.back() == '/') {
        logFailure("write", path, FileError::InvalidPath);
        return FileError::InvalidPath;
    }
    fs::path target(path);
    // A bare name such as "save.dat" has no parent path, so the current folder stands in for it.
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        FileError error = fromErrno(ec.value(), true);
        logFailure("write", path, error, ec.value());
        return error;
    }
    // Refuse up front what cannot fit, so a full disk never leaves half a file behind.
    auto free = freeSpace(folder.string());
    // When the free space cannot be read, the write is still tried and a full disk shows up as a
    // write error. A file exactly as large as the free space passes.
    if (free.ok() && bytes.size() > *free.value) {
        logFailure("write", path, FileError::DiskFull);
        return FileError::DiskFull;
    }
    // Written beside the target and renamed over it: readers see the old file or the new one, whole.
    std::string temp = path + ".part-XXXXXX";
    // mkstemp replaces the X characters in temp with a unique ending and creates the file for its
    // owner only, hence the mode change further down. The file sits in the target's folder because
    // rename cannot cross file systems.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        int e = errno;
        FileError error = fromErrno(e, true);
        logFailure("write", path, error, e);
        return error;
    }
    // fsync comes before the rename, so the new name never points to data that has not been
    // flushed.
    bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved before fchmod and close can overwrite it. The value matters only when the write
    // failed.
    int e = errno;
    ::fchmod(fd, 0644);
    // A close error counts as a failed write, but it does not replace an earlier error.
    if (::close(fd) != 0 && written) {
        written = false;
        e = errno;
    }
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        // If written is still true here, the rename is what failed, so errno is taken from it
        // before unlink can change it.
        if (written) e = errno;
        ::unlink(temp.c_str());
        FileError error = fromErrno(e, true);
        logFailure("write", path, error, e);
        return error;
    }
    return FileError::None;
}

void Files::readTextAsync(const std::string& relativePath,
                          std::function<void(FileResult<std::string>)> completion) {
    // A bad path is not reported here but through the completion, like every other failure.
    asyncReads_.push_back({relativePath, std::move(completion)});
    EventQueue::instance().post([this] { deliverAsyncReads(); });
}

void Files::deliverAsyncReads() {
    // The first event of a batch serves every read requested so far; the later ones find nothing left.
    std::vector<AsyncRead> batch;
    // A completion may ask for more reads. They go into the emptied list and wait for their own
    // event, instead of changing the vector the loop walks.
    batch.swap(asyncReads_);
    // Only the order within one batch is turned round: a, b, c completes as c, b, a.
    if (reverseAsync_) std::reverse(batch.begin(), batch.end());
    for (auto& read : batch) {
        FileResult<std::string> result;
        if (!isSafeRelativePath(read.relativePath)) {
            logFailure("read package file", read.relativePath, FileError::InvalidPath);
            result.error = FileError::InvalidPath;
        } else {
            auto bytes = readBytes(installPath(read.relativePath));
            if (bytes.ok()) {
                // The bytes are copied as they are, with no check or conversion of the encoding.
                result.value = std::string(bytes.value->begin(), bytes.value->end());
            } else {
                result.error = bytes.error;
            }
        }
        // Calling an empty std::function would throw, so a request without a completion is read
        // and its result dropped.
        if (read.completion) read.completion(std::move(result));
    }
}

bool Files::openLogFile() {
    std::string path = storagePath("logs/tovinka.log");
    if (Log::openFile(path)) return true;
    Log::warning("Files: cannot open the log file " + path);
    return false;
}

void Files::setFreeSpaceOverride(std::optional<uint64_t> bytes) {
    // An empty optional brings back the real value. With 0, writing any bytes gives DiskFull,
    // while an empty file still passes.
    freeSpaceOverride_ = bytes;
}

void Files::setReverseAsyncCompletion(bool reverse) {
    // Read at delivery, so it also affects requests already waiting.
    reverseAsync_ = reverse;
}

}  // namespace tovinka::platform
