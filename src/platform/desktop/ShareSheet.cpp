#include "platform/desktop/ShareSheet.h"

#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/desktop/Outbox.h"

namespace tovinka::platform {
namespace {

// Share texts span several lines; the log keeps one line per entry.
std::string oneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    return line;
}

}  // namespace

const char* toString(ShareSheet::EventType type) {
    switch (type) {
        case ShareSheet::EventType::Completed:
            return "completed";
        case ShareSheet::EventType::Cancelled:
            return "cancelled";
        case ShareSheet::EventType::Failed:
            return "failed";
        case ShareSheet::EventType::Closed:
            return "closed";
    }
    return "unknown";
}

ShareSheet& ShareSheet::instance() {
    static ShareSheet sheet;
    return sheet;
}

bool ShareSheet::share(const std::string& text, const std::vector<uint8_t>& png, const std::string& url,
                       std::function<void(const Event&)> listener) {
    if (!supported_) {
        Log::write("ShareSheet: sharing is not supported here");
        return false;
    }
    std::string record = "text: " + text + "\nurl: " + url + "\n";
    std::string textPath = Outbox::write("share", "txt", std::vector<uint8_t>(record.begin(), record.end()));
    std::string imagePath = png.empty() ? "" : Outbox::write("share", "png", png);
    if (textPath.empty() || (!png.empty() && imagePath.empty())) return false;
    Log::write("ShareSheet: share \"" + oneLine(text) + "\"" +
               (imagePath.empty() ? "" : " with " + imagePath) + (url.empty() ? "" : " and " + url) +
               " (recorded in " + textPath + ")");
    EventType outcome = outcome_;
    EventQueue::instance().post([listener = std::move(listener), outcome] {
        Event result{outcome, outcome == EventType::Completed ? "outbox" : "",
                     outcome == EventType::Failed ? "share failed" : ""};
        Log::write(std::string("ShareSheet: ") + toString(outcome));
        if (listener) listener(result);
        if (listener) listener(Event{EventType::Closed, result.activity, ""});
    });
    return true;
}

}  // namespace tovinka::platform
