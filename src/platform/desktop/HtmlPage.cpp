/*
 * Searches a lower-case copy of the page for tags and cuts the results from the original text, so
 * tags match in either case while titles and addresses keep theirs. A link passes through hrefOf,
 * trim, decodeEntities and resolve in that order, and isHttp then drops what is not a web address.
 * Missing pieces come back as empty strings, not as errors. No call depends on an earlier one.
 */
#include "platform/desktop/HtmlPage.h"

#include <algorithm>
#include <cctype>

namespace tovinka::platform {

namespace {

// Replaces bytes one for one, so an offset found in the result also fits the original. The
// unsigned char parameter matters: std::tolower is undefined for most negative values.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Walks the text once and does not rescan its own output, so "&amp;lt;" becomes "&lt;" and not
// "<". An entity outside the table is copied as it stands.
std::string decodeEntities(const std::string& text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& [name, value] : entities) {
                if (text.compare(i, std::char_traits<char>::length(name), name) == 0) {
                    out += value;
                    i += std::char_traits<char>::length(name);
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // For text of white space alone first is npos, and substr would throw.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The scheme and host part of an absolute address ("https://host:port"), empty when it has none.
std::string origin(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    // Starts after the three characters of "://", so the scheme's own slashes do not end the host.
    const auto path = url.find_first_of("/?#", scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}

bool isHttp(const std::string& url) {
    const std::string head = lower(url.substr(0, 8));
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// The value of the href attribute inside one tag's text, empty when absent.
std::string hrefOf(const std::string& tag) {
    const std::string lowered = lower(tag);
    for (size_t at = lowered.find("href"); at != std::string::npos; at = lowered.find("href", at + 4)) {
        size_t i = at + 4;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        // Without an equals sign this "href" carries no value, so the search resumes behind it.
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size()) return "";
        if (tag[i] == '"' || tag[i] == '\'') {
            const auto end = tag.find(tag[i], i + 1);
            return end == std::string::npos ? "" : tag.substr(i + 1, end - i - 1);
        }
        const auto end = tag.find_first_of(" \t\r\n>", i);
        return tag.substr(i, end == std::string::npos ? std::string::npos : end - i);
    }
    return "";
}

}  // namespace

std::string HtmlPage::title(const std::string& html) {
    const std::string lowered = lower(html);
    const auto open = lowered.find("<title");
    if (open == std::string::npos) return "";
    const auto start = lowered.find('>', open);
    if (start == std::string::npos) return "";
    const auto end = lowered.find("</title", start);
    if (end == std::string::npos) return "";
    return trim(decodeEntities(html.substr(start + 1, end - start - 1)));
}

std::vector<std::string> HtmlPage::links(const std::string& html, const std::string& pageUrl) {
    std::vector<std::string> out;
    const std::string lowered = lower(html);
    for (size_t at = lowered.find("<a"); at != std::string::npos; at = lowered.find("<a", at + 2)) {
        // White space must follow "<a"; otherwise "<abbr" or "<article" would count as links.
        if (at + 2 < lowered.size() && !std::isspace(static_cast<unsigned char>(lowered[at + 2]))) continue;
        const auto end = lowered.find('>', at);
        // With no '>' from here on, no later tag can be closed either.
        if (end == std::string::npos) break;
        const std::string href = decodeEntities(trim(hrefOf(html.substr(at, end - at))));
        if (href.empty()) continue;
        const std::string absolute = resolve(href, pageUrl);
        if (isHttp(absolute)) out.push_back(absolute);
    }
    return out;
}

std::string HtmlPage::resolve(const std::string& href, const std::string& pageUrl) {
    // A scheme ("https:", "mailto:") before any path character: already absolute.
    const auto colon = href.find(':');
    // In "/p:1" the colon comes after the slash, so the address is relative. With no path
    // character at all find_first_of gives npos, which is larger than a colon's position, so
    // "mailto:x" returns here.
    if (colon != std::string::npos && colon < href.find_first_of("/?#")) return href;
    const std::string base = origin(pageUrl);
    if (base.empty()) return href;
    if (href.rfind("//", 0) == 0) return base.substr(0, base.find("://") + 1) + href;
    if (href[0] == '/') return base + href;
    // Relative to the page's folder.
    std::string path = pageUrl.substr(base.size());
    path = path.substr(0, path.find_first_of("?#"));
    const auto slash = path.rfind('/');
    return base + (slash == std::string::npos ? "/" : path.substr(0, slash + 1)) + href;
}

}  // namespace tovinka::platform
