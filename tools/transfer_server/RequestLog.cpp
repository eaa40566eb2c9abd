/*
 * Holds one mutex while opening and while appending, so that lines from several threads do not
 * mix.
 */
#include "RequestLog.h"

namespace tovinka::transfer {

bool RequestLog::open(const std::string& path, uint64_t limitBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    return file_.open(path, limitBytes);
}

void RequestLog::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    file_.writeLine(line);
}

}  // namespace tovinka::transfer
