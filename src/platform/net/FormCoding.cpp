/*
 * Writes and reads URL-encoded name and value pairs, leaving the percent coding of single texts to
 * GLib. encode() escapes both halves of a pair before joining them, so separators inside a text
 * cannot be mistaken for real ones. decode() works the other way round, splitting first and
 * unescaping afterwards, and one bad pair rejects the whole text.
 */
#include "platform/net/FormCoding.h"

#include <glib.h>

#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

// One part of a pair in its encoded form: printable ASCII without blanks or the separators.
bool isEncodedText(const std::string& part) {
    for (char c : part) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '&') return false;
    }
    return true;
}

// "+" becomes a blank before the percent escapes are resolved, so an escaped plus survives:
// "1+2%2B3" gives "1 2+3". GLib returns null for a broken escape such as "%4".
std::optional<std::string> unescape(std::string part) {
    for (char& c : part) {
        if (c == '+') c = ' ';
    }
    gchar* raw = g_uri_unescape_string(part.c_str(), nullptr);
    if (raw == nullptr) return std::nullopt;
    std::string text(raw);
    g_free(raw);
    // An escaped NUL byte would be cut silently by the C string above.
    if (part.find("%00") != std::string::npos) return std::nullopt;
    return text;
}

// The start of a reply for a log line, on one line: a server's error page is full of line breaks.
std::string preview(const std::string& text) {
    constexpr size_t kMax = 60;
    std::string shown;
    for (char c : text.substr(0, kMax)) {
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else {
            shown += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return text.size() <= kMax ? shown : shown + "...";
}

}  // namespace

// Non-ASCII bytes are escaped one by one, so a UTF-8 "é" becomes "%C3%A9"; a blank becomes "%20",
// not "+".
std::string FormCoding::escape(const std::string& text) {
    gchar* escaped = g_uri_escape_string(text.c_str(), nullptr, FALSE);
    std::string result(escaped);
    g_free(escaped);
    return result;
}

std::string FormCoding::encode(const Pairs& pairs) {
    std::string body;
    for (const auto& [name, value] : pairs) {
        // Even a pair of two empty texts adds "=", so the body is empty only before the first
        // pair.
        if (!body.empty()) body += '&';
        body += escape(name);
        body += '=';
        body += escape(value);
    }
    return body;
}

std::optional<FormCoding::Pairs> FormCoding::decode(const std::string& text) {
    Pairs pairs;
    size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop. Empty text therefore gives one
    // empty piece, which is skipped, as are those of "a=1&&b=2&".
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        // Only the first "=" separates, so "a=b=c" gives the name "a" and the value "b=c". A piece
        // without "=" or with an empty name is refused, while an empty value is accepted.
        size_t equals = piece.find('=');
        std::string name = piece.substr(0, equals);
        std::string value = equals == std::string::npos ? std::string() : piece.substr(equals + 1);
        std::optional<std::string> decodedName;
        std::optional<std::string> decodedValue;
        if (equals != std::string::npos && !name.empty() && isEncodedText(name) && isEncodedText(value)) {
            decodedName = unescape(name);
            decodedValue = unescape(value);
        }
        if (!decodedName || !decodedValue) {
            Log::write("FormCoding: the reply is not URL-encoded pairs: \"" + preview(text) + "\"");
            return std::nullopt;
        }
        pairs.emplace_back(std::move(*decodedName), std::move(*decodedValue));
    }
    return pairs;
}

}  // namespace tovinka::platform
