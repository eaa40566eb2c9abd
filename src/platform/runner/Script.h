#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovinka::platform {

// One command of a play script.
struct ScriptStep {
    enum class Kind {
        Wait,
        Tap,
        TapName,
        TapIfName,
        Press,
        Move,
        Release,
        WaitFor,
        ExpectLog,
        Suspend,
        Resume,
        AdvanceClock,
        Ad,
        Tracking,
        Share,
        Screenshot,
        DumpTree,
        Audit,
        Type,
        Key,
        TapLink,
        Quit
    };
    Kind kind = Kind::Wait;
    int line = 0;         // line number in the file, from 1
    std::string source;   // the line as written
    long long count = 0;  // wait frames, wait-for limit, link number (from 1), key code
    int finger = 0;
    double x = 0, y = 0;
    double seconds = 0;  // advance-clock
    std::string text;    // object path (without '@'), log text, typed text, ad outcome or file
    std::vector<std::string> names;  // wait-for: the object paths (without '@'), any of which will do
};

// A parsed play script.
struct Script {
    std::vector<ScriptStep> steps;

    // Parses a script; nullopt with `error` naming the file, line and fault when a line is unreadable.
    static std::optional<Script> parse(const std::string& text, const std::string& fileName,
                                       std::string& error);
};

}  // namespace tovinka::platform
