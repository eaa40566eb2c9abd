#pragma once

#include <string>

namespace tovinka::testing {

// A fresh folder under /tmp whose name starts with the prefix; it goes, with all it holds, with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    // The folder's path.
    const std::string& path() const { return path_; }
    // Empties the folder, as a fixture does between two runs of one test.
    void clear() const;

private:
    std::string path_;
};

}  // namespace tovinka::testing
