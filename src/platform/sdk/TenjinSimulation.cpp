/*
 * Answers attribution calls with "Log" status events and keeps only whether it was initialised and
 * whether it was disposed. Events and activation need an earlier initialise call with a token,
 * while registration and conversion values are accepted without one. Every path of call returns
 * false, so the outcome shows only in the events and the log.
 */
#include "platform/sdk/TenjinSimulation.h"

#include <cmath>
#include <set>

#include "platform/core/Log.h"

namespace tovinka::platform {

namespace {

// Numbers are rounded to whole ones, so 4.6 becomes "5"; a missing argument gives empty text,
// which initialize treats as no token.
std::string textOf(const std::vector<NativeArg>& args, size_t i) {
    if (i >= args.size()) return "";
    if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    if (const auto* d = std::get_if<double>(&args[i])) return std::to_string(static_cast<long long>(std::llround(*d)));
    return std::get<bool>(args[i]) ? "true" : "false";
}

}  // namespace

TenjinSimulation::TenjinSimulation(StatusSink sink) : sink_(std::move(sink)) {}

void TenjinSimulation::log(const std::string& level) {
    // Both guards are needed: nothing may be sent after dispose, and calling an empty sink would
    // throw.
    if (!disposed_ && sink_) sink_("Log", level);
}

bool TenjinSimulation::call(const std::string& function, const std::vector<NativeArg>& args) {
    if (disposed_) return false;
    static const std::set<std::string> kNeedsSdk = {"KSVTenjinSendEvent", "KSVTenjinSendEventWithValue",
                                                    "KSVTenjinAppActivated"};
    if (function == "KSVTenjinInitialize") {
        if (textOf(args, 0).empty()) {
            log("initialize: no API token; the SDK stays off");
            return false;
        }
        initialized_ = true;
        log("initialize: the SDK is up");
    } else if (function == "KSVTenjinRegisterAppForAdNetworkAttribution") {
        log("registered for ad-network attribution");
    } else if (function == "KSVTenjinUpdateConversionValue") {
        log("conversion value " + textOf(args, 0));
    } else if (kNeedsSdk.count(function)) {
        if (!initialized_) {
            log(function + ": the SDK is not initialised; dropped");
            return false;
        }
        // The value is optional: arguments "purchase" and 3 give "event purchase = 3", and
        // "purchase" alone gives "event purchase".
        log(function == "KSVTenjinAppActivated" ? "app activated"
                                                : "event " + textOf(args, 0) +
                                                      (args.size() > 1 ? " = " + textOf(args, 1) : ""));
    } else {
        Log::warning("[TenjinSimulation] unknown function " + function);
        return false;
    }
    return false;
}

void TenjinSimulation::dispose() {
    // There are no timers or views to remove, so the flag alone silences log and call.
    disposed_ = true;
}

}  // namespace tovinka::platform
