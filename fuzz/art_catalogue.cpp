// An art catalogue file: any text, read, checked for loops and asked for a few symbols.
#include <cstdint>
#include <string>

#include "platform/art/ArtCatalogue.h"
#include "platform/core/Log.h"

using tovinka::platform::ArtCatalogue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (tovinka::platform::Log::setEchoToStderr(false), true);
    (void)quiet;
    ArtCatalogue catalogue;
    std::string error;
    if (!catalogue.addJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", error)) return 0;
    if (!catalogue.checkNesting(error)) return 0;
    for (const char* name : {"A", "B", "IMG_1", "a1", "Step_1"}) catalogue.find(name);
    tovinka::platform::Log::clearHistory();
    return 0;
}
