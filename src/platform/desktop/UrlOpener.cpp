/*
 * Checks an address against a fixed list of schemes, logs it, and passes it to SDL only if there
 * is a desktop window. Without one, the log entry counts as success.
 */
#include "platform/desktop/UrlOpener.h"

#include <SDL.h>

#include <array>

#include "platform/core/Log.h"
#include "platform/desktop/DesktopSession.h"

namespace tovinka::platform {
namespace {

// The browser is handed only addresses of these kinds: a file or a command line never reaches it.
bool isOpenable(const std::string& url) {
    static constexpr std::array<const char*, 5> kSchemes = {"http://", "https://", "mailto:", "market://",
                                                            "itms-apps://"};
    for (char c : url) {
        // Rejects spaces, control characters and DEL. The cast keeps bytes from 0x80 up out of
        // this test, as they would be negative where char is signed.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    for (const char* scheme : kSchemes) {
        std::string prefix(scheme);
        if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

}  // namespace

bool UrlOpener::open(const std::string& url) {
    if (!isOpenable(url)) {
        Log::warning("UrlOpener: refused to open \"" + url + "\"");
        return false;
    }
    Log::write("UrlOpener: open " + url);
    if (!DesktopSession::hasWindow()) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning(std::string("UrlOpener: the browser did not open (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

}  // namespace tovinka::platform
