#pragma once

#include <string>
#include <vector>

#include "platform/sdk/NativePlugin.h"

namespace tovinka::platform {

// The simulated attribution plug-in "jp.kestrove.Tenjin": it keeps nothing and reports nothing
// anywhere; the context journals each call (the token by its role). Like the real SDK's bridge it
// answers each handled call with a "Log" status event naming what it did.
class TenjinSimulation : public NativePlugin {
public:
    static constexpr const char* EXTENSION_ID = "jp.kestrove.Tenjin";

    explicit TenjinSimulation(StatusSink sink);
    // Runs one of the "KSVTenjin…" functions; unknown ones are logged and answer false. Calls before
    // "KSVTenjinInitialize" that need the SDK (events, activation) are logged as dropped.
    bool call(const std::string& function, const std::vector<NativeArg>& args) override;
    void dispose() override;

private:
    void log(const std::string& level);

    StatusSink sink_;
    bool initialized_ = false;
    bool disposed_ = false;
};

}  // namespace tovinka::platform
