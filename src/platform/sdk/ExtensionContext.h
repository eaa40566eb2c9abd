#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/NativePlugin.h"

namespace tovinka::platform {

// A native extension's context, created for a plug-in id: calls go to the plug-in by function name
// and every call and delivered status event is journaled. The plug-in's status events wait in the
// event queue and reach the listener between frames; after dispose nothing more arrives.
class ExtensionContext : public std::enable_shared_from_this<ExtensionContext> {
public:
    // Receives a "status" event's code and level.
    using StatusListener = std::function<void(const std::string& code, const std::string& level)>;
    // Makes a plug-in that sends its status events through the sink.
    using Factory = std::function<std::unique_ptr<NativePlugin>(NativePlugin::StatusSink)>;

    // The context of the plug-in with that id, or null (and a log line) when no plug-in has it.
    static std::shared_ptr<ExtensionContext> create(const std::string& extensionId);
    // Installs a plug-in under an id, replacing the one there (tests; the built-in ones are preset).
    static void registerPlugin(const std::string& extensionId, Factory factory);
    // The plug-in's package folder in the install folder ("extensions/<id>").
    static std::string extensionDirectory(const std::string& extensionId);

    explicit ExtensionContext(std::string extensionId);
    ~ExtensionContext();
    ExtensionContext(const ExtensionContext&) = delete;
    ExtensionContext& operator=(const ExtensionContext&) = delete;

    // Calls a native function; false after dispose.
    bool call(const std::string& function, const std::vector<NativeArg>& args = {});
    // The one listener of status events (null stops listening).
    void setStatusListener(StatusListener listener);
    // Ends the plug-in; later calls answer false and queued events are dropped.
    void dispose();
    // The plug-in id.
    const std::string& extensionId() const { return extensionId_; }

private:
    static std::map<std::string, Factory>& factories();
    void deliver(const std::string& code, const std::string& level);

    std::string extensionId_;
    std::unique_ptr<NativePlugin> plugin_;
    StatusListener listener_;
};

}  // namespace tovinka::platform
