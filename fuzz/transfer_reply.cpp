// A game server's reply: URL-encoded pairs, and the Base64 save inside it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/net/Base64.h"
#include "platform/net/FormCoding.h"
#include "system/MyHTTP.h"
#include "system/SaveFileCheck.h"

using tovinka::platform::Base64;
using tovinka::platform::FormCoding;
using tovinka::system::MyHTTP;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression runs once, on the first input, and turns off the log's echo for the
    // rest of the process.
    static const bool quiet = (tovinka::platform::Log::setEchoToStderr(false), true);
    (void)quiet;
    const std::string body(reinterpret_cast<const char*>(data), size);
    // A body that is no valid reply skips this half only; the form check below still runs on it.
    if (const auto reply = MyHTTP::parseReply(body)) {
        MyHTTP::succeeded(*reply);
        const std::string saved = MyHTTP::field(*reply, "jsonStr");
        if (const auto bytes = Base64::decode(saved)) {
            // What decodes must encode back to the same bytes.
            if (Base64::decode(Base64::encode(*bytes)) != bytes) std::abort();
            tovinka::system::SaveFileCheck::problemOfBytes(*bytes);
        }
    }
    if (const auto pairs = FormCoding::decode(body)) {
        // Compares the decoded pairs and not the text, since one set of pairs can be escaped in
        // several ways. A second decode that fails also counts as a mismatch.
        if (FormCoding::decode(FormCoding::encode(*pairs)) != pairs) std::abort();
    }
    tovinka::platform::Log::clearHistory();
    return 0;
}
