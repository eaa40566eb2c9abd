#pragma once

#include <ostream>
#include <string>

namespace tovinka::platform {

class DisplayObject;
class Stage;

// A listing of the display tree for finding what a script can tap: one line per object, front-most
// last, with its path of instance names, class or art symbol, stage bounds, whether it is drawn (it and
// its ancestors visible and not fully transparent), whether a tap
// reaches it, and the text of text fields.
class DisplayTreeDump {
public:
    // Writes the listing of the stage's tree.
    static void write(Stage& stage, std::ostream& out);
    // Writes the listing into a file; false (and a log line) when the file cannot be written.
    static bool write(Stage& stage, const std::string& path);
};

}  // namespace tovinka::platform
