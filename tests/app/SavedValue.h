#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace tovinka::testing {

// The stored text of a key in a save file, read with the sqlite3 program; empty when there is none.
inline std::string savedValue(const std::filesystem::path& save, const std::string& key) {
    const std::string command = "sqlite3 " + save.string() +
                                " \"SELECT value FROM etc_data_tovinka WHERE key = '" + key + "'\" 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace tovinka::testing
