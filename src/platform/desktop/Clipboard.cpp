/*
 * Routes each read and write to SDL or to text_, asking DesktopSession every time, so text kept
 * while there is no window does not move to the system clipboard later.
 */
#include "platform/desktop/Clipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/desktop/DesktopSession.h"

namespace tovinka::platform {

Clipboard& Clipboard::instance() {
    static Clipboard clipboard;
    return clipboard;
}

bool Clipboard::setText(const std::string& text) {
    if (!DesktopSession::hasWindow()) {
        text_ = text;
        return true;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::warning(std::string("Clipboard: cannot set the text (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

std::string Clipboard::text() const {
    if (!DesktopSession::hasWindow()) return text_;
    char* raw = SDL_GetClipboardText();
    std::string text = raw != nullptr ? raw : "";
    // SDL allocated this buffer, so SDL_free must release it once it is copied; null is accepted.
    SDL_free(raw);
    return text;
}

}  // namespace tovinka::platform
