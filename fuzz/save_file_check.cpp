// A received save file: any bytes, checked as the transfer checks them before a swap.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "system/SaveFileCheck.h"

using tovinka::system::SaveFileCheck;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (tovinka::platform::Log::setEchoToStderr(false), true);
    (void)quiet;
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    static const std::string path = "/tmp/tovinka-fuzz-save-" + std::to_string(::getpid()) + ".db";
    const std::vector<uint8_t> bytes(data, data + size);
    // Only bytes that pass the in-memory check go on to the file check, which spares a disk write
    // for the rest.
    if (!SaveFileCheck::problemOfBytes(bytes).empty()) return 0;
    {
        // The inner scope closes the stream, so the bytes are flushed before the check opens the
        // file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SaveFileCheck::problemOfFile(path, "etc_data_tovinka", "ABCD2345");
    ::unlink(path.c_str());
    ::unlink((path + "-journal").c_str());
    tovinka::platform::Log::clearHistory();
    return 0;
}
