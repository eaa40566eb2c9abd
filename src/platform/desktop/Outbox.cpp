/*
 * Picks the first free numbered name in the app storage and writes the bytes there, reporting
 * failure as an empty path.
 */
#include "platform/desktop/Outbox.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace tovinka::platform {

std::string Outbox::write(const std::string& stem, const std::string& extension,
                          const std::vector<uint8_t>& bytes) {
    auto& files = Files::instance();
    // One counter serves every stem and extension for the whole run, so a text and its picture get
    // different numbers, such as 0001 and 0002. The loop steps over files already in the folder.
    static int next = 1;
    std::string path;
    do {
        char number[16];
        std::snprintf(number, sizeof number, "%04d", next++);
        path = files.storagePath("outbox/" + stem + "-" + number + "." + extension);
    } while (files.exists(path));
    if (files.writeBytes(path, bytes) != FileError::None) {
        Log::warning("Outbox: cannot write " + path);
        return "";
    }
    return path;
}

}  // namespace tovinka::platform
