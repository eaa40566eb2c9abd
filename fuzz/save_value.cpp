// Stored rows as they come from a file: any type code with any text. Reading never fails, and what
// the encoder writes for the value read passes the received-save check and settles after one round.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "system/SaveFileCheck.h"
#include "system/SaveFormat.h"

using tovinka::system::SaveFileCheck;
using tovinka::system::SaveFormat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (tovinka::platform::Log::setEchoToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    static const char* codes[] = {"P",  "A",   "AA", "VI", "VVI", "VS", "VVS", "VB",
                                  "VVB", "VN", "VVN", "VUI", "VVUI", "X"};
    const std::string code = codes[data[0] % (sizeof codes / sizeof *codes)];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    SaveFileCheck::isWellFormed(code, text);

    auto value = SaveFormat::decode("k", text, code);
    const auto first = SaveFormat::encode(value);
    if (!SaveFileCheck::isWellFormed(first.type, first.csv)) std::abort();
    auto again = SaveFormat::decode("k", first.csv, first.type);
    const auto second = SaveFormat::encode(again);
    if (second.type != first.type || second.csv != first.csv) std::abort();
    tovinka::platform::Log::clearHistory();
    return 0;
}
