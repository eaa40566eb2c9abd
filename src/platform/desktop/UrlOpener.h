#pragma once

#include <string>

namespace tovinka::platform {

// Opens web and store addresses in the system browser (desktop window) or records them in the log (headless).
class UrlOpener {
public:
    // Opens the address; false (and a log line) for an address that is not http, https, mailto or a store
    // scheme, or when the browser cannot be started.
    static bool open(const std::string& url);
};

}  // namespace tovinka::platform
