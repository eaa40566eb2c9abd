/*
 * Turns native calls and status events into text entries, kept in memory and, while a file is
 * open, also written as lines. Both record methods mask the text before add stores it, so a secret
 * must be registered before the first call that carries it; earlier entries are not rewritten.
 */
#include "platform/sdk/NativeJournal.h"

#include <filesystem>
#include <sstream>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

std::string argumentText(const NativeArg& arg) {
    if (const bool* b = std::get_if<bool>(&arg)) return *b ? "true" : "false";
    if (const double* d = std::get_if<double>(&arg)) {
        std::ostringstream out;
        // The stream keeps six significant digits, so 1234567 is journaled as 1.23457e+06.
        out << *d;
        return out.str();
    }
    return "\"" + std::get<std::string>(arg) + "\"";
}

}  // namespace

NativeJournal& NativeJournal::instance() {
    static NativeJournal journal;
    return journal;
}

void NativeJournal::maskAs(const std::string& value, const std::string& role) {
    if (value.empty()) return;
    for (auto& [known, knownRole] : secrets_) {
        if (known == value) {
            knownRole = role;
            return;
        }
    }
    secrets_.emplace_back(value, role);
}

std::string NativeJournal::masked(std::string text) const {
    for (const auto& [value, role] : secrets_) {
        const std::string shown = "<" + role + ">";
        // The search resumes after the inserted role. With value "ad" and role "ad unit" it would
        // otherwise find "ad" inside "<ad unit>" again and never end.
        for (size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + shown.size())) {
            text.replace(at, value.size(), shown);
        }
    }
    return text;
}

void NativeJournal::recordCall(const std::string& function, const std::vector<NativeArg>& args) {
    std::string text;
    for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + argumentText(args[i]);
    add({function, masked(text), Clock::instance().wallMs(), Log::currentFrame()});
}

void NativeJournal::recordStatus(const std::string& code, const std::string& level) {
    add({"status:" + code, masked(level), Clock::instance().wallMs(), Log::currentFrame()});
}

void NativeJournal::add(Entry entry) {
    if (file_.is_open()) {
        file_ << "[frame " << entry.frame << "] +" << (entry.wallMs - fileStartWallMs_) << " ms "
              << entry.function << "(" << entry.arguments << ")\n";
        // Flushed per entry, so the lines so far are in the file even if the process ends
        // abruptly.
        file_.flush();
    }
    entries_.push_back(std::move(entry));
}

bool NativeJournal::openFile(const std::string& path) {
    // A stream that is still open would refuse the new path. A folder that cannot be created is
    // not reported by itself; the result depends on the file opening.
    file_.close();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    file_.open(path, std::ios::trunc | std::ios::binary);
    fileStartWallMs_ = Clock::instance().wallMs();
    return file_.is_open();
}

void NativeJournal::clear() {
    entries_.clear();
    secrets_.clear();
    file_.close();
}

}  // namespace tovinka::platform
