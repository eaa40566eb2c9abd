/*
 * Connects the program to native plug-ins, which are built by a factory looked up by extension id.
 * Calls go straight to the plug-in, while its statuses come back through the event queue to the
 * listener. The plug-in pointer doubles as the sign of life: once dispose() clears it, calls
 * return false and late statuses are dropped.
 */
#include "platform/sdk/ExtensionContext.h"

#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/sdk/MaxSimulation.h"
#include "platform/sdk/NativeJournal.h"
#include "platform/sdk/TenjinSimulation.h"

namespace tovinka::platform {

// Built on first use, so a registration finds the table ready however early it comes.
std::map<std::string, ExtensionContext::Factory>& ExtensionContext::factories() {
    static std::map<std::string, Factory> table{
        {MaxSimulation::EXTENSION_ID,
         [](NativePlugin::StatusSink sink) { return std::make_unique<MaxSimulation>(std::move(sink)); }},
        {TenjinSimulation::EXTENSION_ID,
         [](NativePlugin::StatusSink sink) { return std::make_unique<TenjinSimulation>(std::move(sink)); }}};
    return table;
}

// An id already in the table gets the new factory, built-in ones included. Existing contexts keep
// their plug-in.
void ExtensionContext::registerPlugin(const std::string& extensionId, Factory factory) {
    factories()[extensionId] = std::move(factory);
}

std::string ExtensionContext::extensionDirectory(const std::string& extensionId) {
    return Files::instance().installPath("extensions/" + extensionId);
}

std::shared_ptr<ExtensionContext> ExtensionContext::create(const std::string& extensionId) {
    auto it = factories().find(extensionId);
    if (it == factories().end()) {
        Log::write("[Native] no plug-in \"" + extensionId + "\"");
        return nullptr;
    }
    auto context = std::make_shared<ExtensionContext>(extensionId);
    // The context owns the plug-in and the plug-in may keep this callback, so a strong pointer
    // here would keep both alive forever. A status whose context is gone by its turn in the queue
    // is dropped.
    std::weak_ptr<ExtensionContext> weak = context;
    context->plugin_ = it->second([weak](const std::string& code, const std::string& level) {
        EventQueue::instance().post([weak, code, level] {
            if (auto alive = weak.lock()) alive->deliver(code, level);
        });
    });
    return context;
}

ExtensionContext::ExtensionContext(std::string extensionId) : extensionId_(std::move(extensionId)) {}

ExtensionContext::~ExtensionContext() {
    dispose();
}

bool ExtensionContext::call(const std::string& function, const std::vector<NativeArg>& args) {
    // Recorded before the check, so calls on a disposed context show up in the journal too.
    NativeJournal::instance().recordCall(function, args);
    return plugin_ ? plugin_->call(function, args) : false;
}

void ExtensionContext::setStatusListener(StatusListener listener) {
    listener_ = std::move(listener);
}

void ExtensionContext::dispose() {
    // Makes repeated calls harmless, as when the destructor follows an explicit dispose().
    if (!plugin_) return;
    plugin_->dispose();
    plugin_.reset();
    listener_ = nullptr;
}

void ExtensionContext::deliver(const std::string& code, const std::string& level) {
    if (!plugin_) return;
    NativeJournal::instance().recordStatus(code, level);
    // The listener may dispose this context; keep it alive until the call returns.
    auto hold = shared_from_this();
    // A copy is called because dispose() or setStatusListener() inside the listener would
    // otherwise destroy the function while it runs.
    auto listener = listener_;
    if (listener) listener(code, level);
}

}  // namespace tovinka::platform
