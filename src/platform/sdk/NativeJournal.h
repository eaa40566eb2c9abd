#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdk/NativePlugin.h"

namespace tovinka::platform {

// The record of every native call and every status event, in order, for tests and for the file a
// headless run writes beside the developer log. Values marked as secrets (unit ids, tokens, the
// advertising id) are shown only by their role.
class NativeJournal {
public:
    struct Entry {
        std::string function;  // the native function, or "status:" and the event code
        std::string arguments; // the arguments (or the event's level) as text, secrets by role
        int64_t wallMs = 0;    // wall clock at the call
        long long frame = -1;  // frame counter at the call (-1 without one)
    };

    // The journal of the process.
    static NativeJournal& instance();

    // Shows `value` as "<role>" from now on, wherever it appears; empty values are ignored.
    void maskAs(const std::string& value, const std::string& role);
    // Records a call.
    void recordCall(const std::string& function, const std::vector<NativeArg>& args);
    // Records a delivered status event.
    void recordStatus(const std::string& code, const std::string& level);
    // Every entry since start or the last clear.
    const std::vector<Entry>& entries() const { return entries_; }
    // The text with every secret replaced by its role.
    std::string masked(std::string text) const;
    // Also writes each later entry as one line to this file (wall times from the opening); false
    // when it cannot be opened.
    bool openFile(const std::string& path);
    // Forgets the entries and the secrets and closes the file (tests).
    void clear();

private:
    void add(Entry entry);

    std::vector<Entry> entries_;
    std::vector<std::pair<std::string, std::string>> secrets_;
    std::ofstream file_;
    int64_t fileStartWallMs_ = 0;
};

}  // namespace tovinka::platform
