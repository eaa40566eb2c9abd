#pragma once

#include <string>

namespace tovinka::testing {

// Play-script lines that step through the opening tutorial a new game shows on its first farm visit:
// taps on the speech bubble, and on the gift's button when it shows. Runs from the tutorial's start
// until it has closed (later taps find nothing to tap).
inline std::string openingTutorialScript() {
    std::string s = "wait-for @textPop 600\nwait 30\n";
    for (int i = 0; i < 40; ++i) s += "tap-if @textPop\nwait 20\ntap-if @receiveButton\nwait 20\n";
    return s;
}

}  // namespace tovinka::testing
