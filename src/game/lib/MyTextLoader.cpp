/*
 * Starts an asynchronous read in the constructor and hands the result to onRead, which publishes
 * either the text or an error to one listener. The shared request_ token links the two: while it
 * exists the loader accepts the result, and dispose or destruction drops it.
 */
#include "lib/MyTextLoader.h"

#include "utilities/CSVUtils.h"

namespace tovinka::lib {

namespace {

std::string toCarriageReturns(const std::string& text) {
    using utilities::CSVUtils;
    // CR LF must go first: "a\r\nb" becomes "a\rb", while replacing LF first would leave "a\r\rb".
    std::string converted = CSVUtils::replaceStr(CSVUtils::replaceStr(text, "\r\n", "\r"), "\n", "\r");
    const auto isEdge = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    size_t first = 0;
    size_t last = converted.size();
    while (first < last && isEdge(converted[first])) ++first;
    while (last > first && isEdge(converted[last - 1])) --last;
    return converted.substr(first, last - first);
}

}  // namespace

MyTextLoader::MyTextLoader(std::string fileName, CompleteListener completeListener, std::string dir,
                           bool convertLineBreaks)
    : fileName(std::move(fileName)),
      additionalCompleteListener(std::move(completeListener)),
      convertLineBreaks(convertLineBreaks),
      path_(dir + this->fileName),
      request_(std::make_shared<MyTextLoader*>(this)) {
    // The callback holds only a weak reference, so a result arriving after the loader has gone
    // fails to lock and its pointer is not followed.
    std::weak_ptr<MyTextLoader*> request = request_;
    platform::Files::instance().readTextAsync(path_, [request](platform::FileResult<std::string> result) {
        if (const auto loader = request.lock()) (*loader)->onRead(std::move(result));
    });
}

MyTextLoader::~MyTextLoader() = default;

void MyTextLoader::dispose() {
    fileName.clear();
    text.clear();
    request_.reset();
    additionalCompleteListener = nullptr;
    failureListener = nullptr;
}

void MyTextLoader::onRead(platform::FileResult<std::string> result) {
    request_.reset();
    if (!result.ok()) {
        error_ = result.error;
        auto listener = std::move(failureListener);
        failureListener = nullptr;
        additionalCompleteListener = nullptr;
        if (listener) listener(error_);
        return;
    }
    // Moving the listener out before the call ensures it runs once and lets it set a new one.
    auto listener = std::move(additionalCompleteListener);
    additionalCompleteListener = nullptr;
    text = convertLineBreaks ? toCarriageReturns(*result.value) : std::move(*result.value);
    isLoaded = true;
    if (listener) listener(text);
}

}  // namespace tovinka::lib
