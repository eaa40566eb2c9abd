// The developer's own promotion page as the web view fetches it: its address on the first line, the
// page after it. The title comes back trimmed, and every link is an absolute http or https address
// that resolving again leaves as it is.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/desktop/HtmlPage.h"

using tovinka::platform::HtmlPage;

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isHttp(const std::string& url) {
    std::string head = url.substr(0, 8);
    for (char& c : head) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (tovinka::platform::Log::setEchoToStderr(false), true);
    (void)quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    const std::string pageUrl = input.substr(0, lineEnd);
    const std::string html = lineEnd == std::string::npos ? "" : input.substr(lineEnd + 1);

    const std::string title = HtmlPage::title(html);
    if (!title.empty() && (isBlank(title.front()) || isBlank(title.back()))) std::abort();
    for (const std::string& link : HtmlPage::links(html, pageUrl)) {
        if (!isHttp(link)) std::abort();
        if (HtmlPage::resolve(link, pageUrl) != link) std::abort();
    }
    tovinka::platform::Log::clearHistory();
    return 0;
}
