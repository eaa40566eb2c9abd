#pragma once

#include <string>

namespace tovinka::platform {

// The clipboard: the system's in a desktop window, an in-process one headless.
class Clipboard {
public:
    // The one clipboard of the process.
    static Clipboard& instance();

    // Puts text on the clipboard; false (and a log line) when the system refuses.
    bool setText(const std::string& text);
    // The clipboard's text; empty when it holds none.
    std::string text() const;

private:
    std::string text_;
};

}  // namespace tovinka::platform
