#pragma once

#include <string>
#include <vector>

namespace tovinka::platform {

// What a web view needs of an HTML page: its title and the addresses its links point to. A plain
// scan, not a parser: enough for the pages the game shows, and linear in the page's size.
class HtmlPage {
public:
    // The text of the first <title> element with the common entities decoded and the white space
    // around it trimmed; empty when there is none.
    static std::string title(const std::string& html);
    // The href of every <a> element, made absolute against the page's address; only http and https
    // addresses are kept.
    static std::vector<std::string> links(const std::string& html, const std::string& pageUrl);
    // An address relative to the page made absolute ("https://h/p", "/p", "p", "//h/p").
    static std::string resolve(const std::string& href, const std::string& pageUrl);
};

}  // namespace tovinka::platform
