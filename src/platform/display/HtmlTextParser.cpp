/*
 * Turns a small subset of HTML into plain text plus runs, each run giving a byte range of that
 * text and its style. The parser goes through the input once, gathering text in pending and
 * keeping open tags on a stack whose top is the style in force. A tag first flushes the pending
 * text under the old style and then pushes or pops, so that order must hold. Malformed input does
 * not stop it: bad tags, entities and values are dropped, ignored or kept as text. For plain text,
 * escape does the reverse, so that the parser gives it back unchanged.
 */
#include "platform/display/HtmlTextParser.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

struct Style {
    std::string tag;
    double size;
    std::uint32_t color;
    bool bold;
    double letterSpacing;
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Attributes of a tag body such as `font size='+2' color="#ff0000"`.
std::map<std::string, std::string> attributes(const std::string& body, size_t from) {
    // Names are lowercased, values kept as written, and a repeated name takes its last value. A
    // name without '=' maps to an empty string.
    std::map<std::string, std::string> out;
    size_t i = from;
    while (i < body.size()) {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        size_t nameStart = i;
        while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        std::string name = lower(body.substr(nameStart, i - nameStart));
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        if (i >= body.size() || body[i] != '=') {
            if (!name.empty()) out[name] = "";
            continue;
        }
        ++i;
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        std::string value;
        if (i < body.size() && (body[i] == '\'' || body[i] == '"')) {
            char quote = body[i++];
            size_t end = body.find(quote, i);
            if (end == std::string::npos) end = body.size();
            value = body.substr(i, end - i);
            i = end + 1;
        } else {
            size_t start = i;
            while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
            value = body.substr(start, i - start);
        }
        out[name] = value;
    }
    return out;
}

bool parseNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        // The whole string must be a number: "12px" stops after 2 of 4 characters and is refused.
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// An entity at `pos` (just after '&'); appends its text and returns the length consumed, or 0.
size_t decodeEntity(const std::string& html, size_t pos, std::string& out) {
    size_t semi = html.find(';', pos);
    // The limit keeps a lone '&' from pairing with a semicolon far on in the text. For "&amp;" the
    // result is 4, three letters and the semicolon, and the caller adds 1 for the '&'.
    if (semi == std::string::npos || semi - pos > 10) return 0;
    std::string name = html.substr(pos, semi - pos);
    static const std::map<std::string, std::string> named = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
    if (auto it = named.find(name); it != named.end()) {
        out += it->second;
        return semi - pos + 1;
    }
    if (name.size() > 1 && name[0] == '#') {
        long code = 0;
        try {
            code = (name[1] == 'x' || name[1] == 'X') ? std::stol(name.substr(2), nullptr, 16)
                                                      : std::stol(name.substr(1));
        } catch (...) {
            return 0;
        }
        // Refuses values that are no Unicode character, such as surrogates; the caller then keeps
        // the '&' and what follows as text.
        if (code <= 0 || code > 0x10FFFF || !g_unichar_validate(gunichar(code))) return 0;
        char buf[8];
        int n = g_unichar_to_utf8(gunichar(code), buf);
        out.append(buf, size_t(n));
        return semi - pos + 1;
    }
    return 0;
}

}  // namespace

HtmlTextParser::Result HtmlTextParser::parse(const std::string& html, const TextFormat& base,
                                             const StyleSheet& sheet) {
    Result result;
    // The bottom entry is the base format; its tag is empty and closing tags cannot remove it, so
    // the stack never runs empty.
    std::vector<Style> stack{{"", base.size, base.color, base.bold, base.letterSpacing}};
    auto append = [&](const std::string& piece) {
        if (piece.empty()) return;
        const Style& s = stack.back();
        size_t start = result.text.size();
        result.text += piece;
        // A run of the same style is extended, so an unsupported tag between two letters still
        // leaves one run from 0 to 2.
        if (!result.runs.empty()) {
            Run& last = result.runs.back();
            if (last.end == start && last.size == s.size && last.color == s.color && last.bold == s.bold &&
                last.letterSpacing == s.letterSpacing) {
                last.end = result.text.size();
                return;
            }
        }
        result.runs.push_back({start, result.text.size(), s.size, s.color, s.bold, s.letterSpacing});
    };

    std::string pending;
    size_t i = 0;
    while (i < html.size()) {
        char c = html[i];
        if (c == '&') {
            size_t used = decodeEntity(html, i + 1, pending);
            if (used) {
                i += used + 1;
            } else {
                pending += '&';
                ++i;
            }
            continue;
        }
        if (c != '<') {
            pending += c;
            ++i;
            continue;
        }
        size_t close = html.find('>', i);
        // The rest is taken as it stands, entities included, and joins the pending text that is
        // appended after the loop.
        if (close == std::string::npos) {
            Log::write("TextField: unclosed tag in HTML text; shown as text");
            pending += html.substr(i);
            break;
        }
        append(pending);
        pending.clear();
        std::string body = html.substr(i + 1, close - i - 1);
        i = close + 1;
        bool closing = !body.empty() && body[0] == '/';
        if (closing) body.erase(0, 1);
        bool selfClosing = !body.empty() && body.back() == '/';
        if (selfClosing) body.pop_back();
        size_t nameEnd = 0;
        while (nameEnd < body.size() && !std::isspace(static_cast<unsigned char>(body[nameEnd]))) ++nameEnd;
        std::string tag = lower(body.substr(0, nameEnd));
        if (tag == "br") {
            if (!closing) append("\n");
            continue;
        }
        if (tag != "b" && tag != "span" && tag != "font") {
            Log::write("TextField: unsupported HTML tag <" + (closing ? std::string("/") : std::string()) +
                       tag + "> dropped");
            continue;
        }
        if (closing) {
            // Finds the innermost open tag of this name and drops it along with everything opened
            // inside it, so a font opened within a b ends when the b closes. A closing tag with no
            // match changes nothing.
            auto it = std::find_if(stack.rbegin(), stack.rend() - 1,
                                   [&tag](const Style& s) { return s.tag == tag; });
            // The base of the next reverse iterator is the matched entry itself; the base of it
            // would be the entry after.
            if (it != stack.rend() - 1) stack.erase(std::next(it).base(), stack.end());
            continue;
        }
        // Such a tag has no content, so pushing its style would wrongly apply it to the text that
        // follows.
        if (selfClosing) continue;
        Style next = stack.back();
        next.tag = tag;
        auto attrs = attributes(body, nameEnd);
        if (tag == "b") {
            next.bold = true;
        } else if (tag == "span") {
            const TextStyle* style = sheet.getStyle(attrs["class"]);
            if (!style && !attrs["class"].empty()) {
                Log::warning("TextField: unknown style class \"" + attrs["class"] + "\"");
            }
            // Values the class leaves unset stay inherited. An unknown class still pushes a copy,
            // so its closing tag has an entry to remove.
            if (style) {
                if (style->letterSpacing) next.letterSpacing = *style->letterSpacing;
                if (style->color) next.color = *style->color & 0xFFFFFF;
                if (style->bold) next.bold = *style->bold;
                if (style->fontSize) {
                    next.size = style->fontSize->relative ? next.size + style->fontSize->value
                                                          : style->fontSize->value;
                }
            }
        } else {
            const std::string& size = attrs["size"];
            double value = 0;
            // A sign makes the size relative to the enclosing one: at 12, "+2" gives 14, "-2"
            // gives 10 and "20" gives 20.
            if (!size.empty() && parseNumber(size[0] == '+' ? size.substr(1) : size, value)) {
                next.size = (size[0] == '+' || size[0] == '-') ? next.size + value : value;
            } else if (!size.empty()) {
                Log::write("TextField: bad font size \"" + size + "\" ignored");
            }
            const std::string& color = attrs["color"];
            // Needs '#' and exactly six hex digits, so "#f00" is logged and the colour stays;
            // after this check stoul cannot throw.
            if (color.size() == 7 && color[0] == '#' &&
                std::all_of(color.begin() + 1, color.end(),
                            [](unsigned char ch) { return std::isxdigit(ch); })) {
                next.color = std::uint32_t(std::stoul(color.substr(1), nullptr, 16));
            } else if (!color.empty()) {
                Log::write("TextField: bad font colour \"" + color + "\" ignored");
            }
        }
        // Relative sizes in nested tags can add up to zero or less, so the result is held at 1 or
        // more.
        next.size = std::max(next.size, 1.0);
        stack.push_back(next);
    }
    append(pending);
    return result;
}

std::string HtmlTextParser::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Works byte by byte, which leaves UTF-8 whole because the bytes of multi-byte characters are
    // never ASCII. An ampersand written by a replacement is not escaped again, since only the
    // input is read.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#039;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace tovinka::platform
