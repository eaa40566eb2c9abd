#pragma once

#include <string>
#include <vector>

namespace tovinka::system {

// What a killed run leaves beside the save files: the files written before they are put in place (the
// file's name, ".part-" and six letters), the backup's staging copy and the received save (the name +
// "tmp"), with their journals. Nothing uses them at start; the files themselves are never touched.
class LeftoverFiles {
public:
    // Removes the leftovers of `own` (full paths) from their folders; each removal is logged.
    static void removeBeside(const std::vector<std::string>& own);
};

}  // namespace tovinka::system
