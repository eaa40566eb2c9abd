/*
 * Converts between bytes and Base64 text through GLib, with a strict check in front of the decoder
 * so that decode() refuses malformed text as a whole.
 */
#include "platform/net/Base64.h"

#include <glib.h>

#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

bool isBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// GLib's decoder skips characters it does not know, so damaged text would decode to wrong bytes silently.
bool isValidBase64(const std::string& text) {
    if (text.size() % 4 != 0) return false;
    size_t padding = 0;
    // The length is a non-zero multiple of 4 here, so reading the second-last character stays in
    // range. "QQ==" has padding 2 and its first two characters are checked; an "=" anywhere
    // earlier fails the alphabet test.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!isBase64Char(text[i])) return false;
    }
    return true;
}

}  // namespace

std::string Base64::encode(const std::vector<uint8_t>& bytes) {
    gchar* encoded = g_base64_encode(bytes.data(), bytes.size());
    std::string text(encoded);
    g_free(encoded);
    return text;
}

std::optional<std::vector<uint8_t>> Base64::decode(const std::string& text) {
    if (!isValidBase64(text)) {
        Log::write("Base64: the text is not valid Base64 (" + std::to_string(text.size()) + " characters)");
        return std::nullopt;
    }
    if (text.empty()) return std::vector<uint8_t>{};
    gsize length = 0;
    guchar* decoded = g_base64_decode(text.c_str(), &length);
    std::vector<uint8_t> bytes(decoded, decoded + length);
    // GLib allocated the buffer, so it is copied into the vector first and then released with
    // g_free.
    g_free(decoded);
    return bytes;
}

}  // namespace tovinka::platform
