/*
 * Passes analytics calls to a native extension through one context shared by the whole process.
 * createContext() must come first, then initialize(), which also subscribes to application
 * activation; until a context exists, calls are logged and dropped. dispose() undoes both steps,
 * after which the sequence can start again.
 */
#include "native/Tenjin.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/lifecycle/Lifecycle.h"
#include "platform/sdk/ExtensionContext.h"
#include "platform/sdk/NativeJournal.h"

namespace tovinka::native {

namespace {

// A function-local static is built on first use, so it does not depend on the initialization order
// of other files.
std::shared_ptr<platform::ExtensionContext>& context() {
    static std::shared_ptr<platform::ExtensionContext> shared;
    return shared;
}

// Zero means that no listener is registered; initialize() and dispose() both rely on that.
platform::Lifecycle::ListenerId& activateListener() {
    static platform::Lifecycle::ListenerId id = 0;
    return id;
}

void log(const std::string& line) {
    platform::Log::write("[Tenjin native] " + line);
}

}  // namespace

bool Tenjin::isSupported() {
    const std::string& maker = platform::Device::instance().manufacturer();
    return maker.find("iOS") != std::string::npos || maker.find("Android") != std::string::npos;
}

bool Tenjin::hasContext() {
    return context() != nullptr;
}

void Tenjin::createContext() {
    if (!isSupported()) {
        log("Unsupported platform. All calls will be ignored.");
        return;
    }
    // A repeated call keeps the existing context and its listener.
    if (context()) return;
    log("createContext()");
    context() = platform::ExtensionContext::create(EXTENSION_ID);
    if (!context()) {
        log("Context create failed.");
        return;
    }
    context()->setStatusListener(&Tenjin::onNativeLog);
}

// Logs the call before testing the context, so dropped calls also leave a line in the log. Callers
// must return on false, since they dereference the context next.
bool Tenjin::ready(const std::string& line) {
    log(line);
    if (context()) return true;
    log("context is null");
    return false;
}

void Tenjin::initialize(const std::string& token) {
    if (!ready("initialize()")) return;
    // The mask is registered before the token is handed to the native call.
    platform::NativeJournal::instance().maskAs(token, "API token");
    context()->call("KSVTenjinInitialize", {token});
    // Repeated initialization sends the token again but adds no second listener, which would
    // report each activation twice.
    if (activateListener() == 0) {
        activateListener() =
            platform::Lifecycle::instance().addListener(platform::Lifecycle::Event::Activate, &Tenjin::onActivate);
    }
}

void Tenjin::sendEvent(const std::string& eventName) {
    if (!ready("sendEvent() " + eventName)) return;
    context()->call("KSVTenjinSendEvent", {eventName});
}

// The value travels as decimal text here, whereas updateConversionValue() sends a number.
void Tenjin::sendEventWithValue(const std::string& eventName, int32_t value) {
    if (!ready("sendEventWithValue() " + eventName + " " + std::to_string(value))) return;
    context()->call("KSVTenjinSendEventWithValue", {eventName, std::to_string(value)});
}

void Tenjin::registerAppForAdNetworkAttribution() {
    if (!ready("registerAppForAdNetworkAttribution()")) return;
    context()->call("KSVTenjinRegisterAppForAdNetworkAttribution");
}

void Tenjin::updateConversionValue(int32_t value) {
    if (!ready("updateConversionValue() " + std::to_string(value))) return;
    context()->call("KSVTenjinUpdateConversionValue", {static_cast<double>(value)});
}

void Tenjin::onActivate() {
    if (!ready("Application activated, informing Tenjin.")) return;
    context()->call("KSVTenjinAppActivated");
}

// Codes other than "Log" are ignored.
void Tenjin::onNativeLog(const std::string& code, const std::string& level) {
    if (code != "Log") return;
    log(level.empty() ? "native log: (empty)" : "native log: " + level);
}

// Unsubscribes before releasing the context, so no activation arrives in between. Clearing the id
// lets a later initialize() subscribe again, and a second call finds nothing left to release.
void Tenjin::dispose() {
    if (activateListener() != 0) platform::Lifecycle::instance().removeListener(activateListener());
    activateListener() = 0;
    if (context()) context()->dispose();
    context().reset();
}

}  // namespace tovinka::native
