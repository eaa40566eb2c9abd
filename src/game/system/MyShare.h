#pragma once

#include <memory>
#include <string>

#include "system/BaseClass.h"

namespace tovinka::platform {
class BitmapData;
}

namespace tovinka::system {

// The system share sheet. This build has no share service: a share request is logged and dropped,
// without the app's own suspend that a real sheet would cause.
class MyShare : public BaseClass {
public:
    MyShare();
    // Logs what it was handed (the text, the picture's size, the link), then
    // "この端末はサポートされていません。", and does nothing more.
    void shareStrImage(const std::string& msg, std::shared_ptr<platform::BitmapData> img = nullptr,
                       const std::string& url = "");
};

}  // namespace tovinka::system
