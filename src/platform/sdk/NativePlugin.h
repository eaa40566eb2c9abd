#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace tovinka::platform {

// One positional argument of a native call.
using NativeArg = std::variant<bool, double, std::string>;

// The device side of a native extension: functions called by name, answers as Booleans, and
// "status" events (code and level texts) that the context delivers between frames.
class NativePlugin {
public:
    // Sends a "status" event; it reaches the context's listener between frames, never inside a call.
    using StatusSink = std::function<void(const std::string& code, const std::string& level)>;

    virtual ~NativePlugin() = default;
    // Runs a native function; functions that answer nothing return false.
    virtual bool call(const std::string& function, const std::vector<NativeArg>& args) = 0;
    // The context is disposed: pending work is dropped and nothing more is sent.
    virtual void dispose() = 0;
};

}  // namespace tovinka::platform
