#pragma once

#include <memory>
#include <string>

#include "common/ClipCommon.h"

namespace tovinka::common {
class AdAppJisha;
}
namespace tovinka::system {
class AdManager;
class IFAdHost;
}  // namespace tovinka::system

namespace tovinka {

// The app wall: a full-screen panel with a page of the developer's hosting filling its inner frame,
// a background, a title and a close button. It keeps an accepted page for the next opening.
class Appjisha : public common::ClipCommon {
public:
    static constexpr const char* SYMBOL = "Appjisha";
    static constexpr int DISPLAY_HEIGHT_MAX = 1280;

    // A new panel, off screen on the host's root display, its web view's rectangle taken.
    static std::shared_ptr<Appjisha> create(system::IFAdHost& host, const system::AdManager& ads,
                                            const std::string& haikeiBitmap, const std::string& closeBitmap,
                                            const std::string& mojiBitmap);

    Appjisha(system::IFAdHost& host, const system::AdManager& ads, const std::string& haikeiBitmap,
             const std::string& closeBitmap, const std::string& mojiBitmap);
    ~Appjisha() override;

    // The wall's own display extent for a screen of that pixel size (Windows keeps the design's).
    static std::pair<int, int> displayExtent(int screenWidth, int screenHeight, bool windows);

    void _start();
    void _complete();
    void _error();
    void call_stop(int flg);
    void _chudan();
    void _onActive();
    void _remove();

    common::AdAppJisha& loader() { return *adZengamen; }
    // 0 nothing yet, 2 the page is shown, 9 the page failed.
    int stat = 0;
    int displayWidth = 640;
    int displayHeight = 1120;

private:
    system::IFAdHost& host;
    std::unique_ptr<common::AdAppJisha> adZengamen;
    std::shared_ptr<platform::MovieClip> closeBtn;
    std::shared_ptr<platform::MovieClip> loading;
    uint64_t closeListener = 0;
};

}  // namespace tovinka
