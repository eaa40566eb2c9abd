#pragma once

#include <memory>
#include <string>

#include "platform/core/TimerQueue.h"
#include "platform/desktop/ShareSheet.h"
#include "system/BaseClass.h"

namespace tovinka::platform {
class BitmapData;
}

namespace tovinka::system {

// The system share sheet, with the game paused around it: the app's own suspend just before the sheet
// opens and its own resume when the sheet reports that it has closed. The game is given back also when
// the share call fails, and when an outcome is not followed by "closed" within 2 seconds.
class MyShare : public BaseClass {
public:
    static constexpr const char* VERSION = "1.0.2";
    // How long an outcome may wait for the sheet's "closed" before the game resumes without it.
    static constexpr int64_t CLOSE_WAIT_MS = 2000;

    MyShare();
    ~MyShare() override;
    // Logs what it was handed, then opens the sheet with the game paused; on a device without sharing it
    // logs "この端末はサポートされていません。" and does nothing more.
    void shareStrImage(const std::string& msg, std::shared_ptr<platform::BitmapData> img = nullptr,
                       const std::string& url = "");
    bool isSupported() const { return isSupportedPlatform; }
    // Whether a share holds the game paused.
    bool isSharing() const { return sharing_; }

private:
    void onEvent(const platform::ShareSheet::Event& event);
    void resume(const std::string& why);

    bool sharing_ = false;
    platform::TimerQueue::TimerId closeWait_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tovinka::system
