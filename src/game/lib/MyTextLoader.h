#pragma once

#include <functional>
#include <memory>
#include <string>

#include "interfaces/IFDisposable.h"
#include "platform/files/Files.h"

namespace tovinka::lib {

// One asynchronous read of a text file of the install folder; the text arrives between frames.
class MyTextLoader : public interfaces::IFDisposable {
public:
    using CompleteListener = std::function<void(const std::string&)>;
    using FailureListener = std::function<void(platform::FileError)>;

    // Starts reading dir + fileName at once.
    explicit MyTextLoader(std::string fileName, CompleteListener completeListener = nullptr,
                          std::string dir = "textfile/", bool convertLineBreaks = false);
    ~MyTextLoader() override;
    MyTextLoader(const MyTextLoader&) = delete;
    MyTextLoader& operator=(const MyTextLoader&) = delete;

    // Forgets the file name, the text, the request and the listeners; a later arrival is ignored.
    void dispose() override;

    // The path read, relative to the install folder.
    const std::string& path() const { return path_; }
    // Why the read failed; None while it has not failed.
    platform::FileError error() const { return error_; }
    // Whether the read has failed.
    bool isFailed() const { return error_ != platform::FileError::None; }

    std::string fileName;
    // The whole content once loaded; empty before.
    std::string text;
    bool isLoaded = false;
    // Called once with the text when it has arrived, then cleared.
    CompleteListener additionalCompleteListener;
    // Called once when the file cannot be read, then cleared (set it before the next drain of the queue).
    FailureListener failureListener;
    // Rewrites CR LF and LF as CR and strips surrounding spaces and line breaks before publishing.
    bool convertLineBreaks = false;

private:
    void onRead(platform::FileResult<std::string> result);

    std::string path_;
    platform::FileError error_ = platform::FileError::None;
    // The request in flight: the completion holds a weak reference and is ignored once it is dropped.
    std::shared_ptr<MyTextLoader*> request_;
};

}  // namespace tovinka::lib
