#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovinka::platform {

// The outbox/ folder of the app storage, where the stand-ins of the share sheet and the web view leave
// what they were asked to show.
class Outbox {
public:
    // Writes a new file "<stem>-<number>.<extension>" (numbers never reuse an existing file) and returns its
    // path; empty when it cannot be written.
    static std::string write(const std::string& stem, const std::string& extension,
                             const std::vector<uint8_t>& bytes);
};

}  // namespace tovinka::platform
