// A status event of the ad-mediation plug-in: its code up to the first NUL byte, its level after it.
// An event comes back exactly when there is a code, with that code as its type, and each detail is
// one comma-free item of the level with its key taken out.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "native/MaxEvent.h"
#include "platform/core/Log.h"

using tovinka::native::MaxEvent;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (tovinka::platform::Log::setEchoToStderr(false), true);
    (void)quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string code = input.substr(0, split);
    const std::string level = split == std::string::npos ? "" : input.substr(split + 1);

    const auto event = MaxEvent::fromStatus(code, level);
    if (event.has_value() == code.empty()) std::abort();
    if (event && event->type() != code) std::abort();
    const MaxEvent::Details details = MaxEvent::parseDetails(level);
    for (const std::string* field : {&details.adUnitID, &details.adNetworkName, &details.placement,
                                     &details.creativeId, &details.errorCode, &details.errorMessage}) {
        if (field->find(',') != std::string::npos) std::abort();
        if (field->size() > level.size()) std::abort();
    }
    tovinka::platform::Log::clearHistory();
    return 0;
}
