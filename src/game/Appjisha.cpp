/*
 * Builds a full-screen panel from library art, fits it to the screen's shape and shows a web page
 * in its inner frame through adZengamen. The panel stays in the host's ad root and is hidden by
 * moving it to -3000, so opening and closing do not rebuild it. create must be used to set it up,
 * because the page frame is set only after the panel has joined the root. stat ties the calls
 * together: _complete sets 2, _error sets 9, and _start reads it to decide whether to show the
 * loading picture.
 */
#include "Appjisha.h"

#include <algorithm>
#include <tuple>

#include "common/AdAppJisha.h"
#include "platform/art/ArtLibrary.h"
#include "platform/device/Device.h"
#include "platform/display/MouseEvent.h"
#include "system/BaseClass.h"
#include "system/IFAdHost.h"
#include "system/OSInfo.h"

namespace tovinka {

namespace {

constexpr const char* kTag = "Appjisha";

// A missing holder or an unknown picture is skipped, so incomplete art leaves a gap instead of
// stopping the constructor.
void addBitmap(platform::MovieClip* holder, const std::string& name) {
    if (!holder) return;
    if (auto picture = platform::ArtLibrary::instance().createDisplayObject(name)) holder->addChild(picture);
}

}  // namespace

// Keeps 640 by 1120 as the smallest extent and enlarges one side to match the screen's shape. On
// Windows, or with a screen size that is not positive, the base size is used.
std::pair<int, int> Appjisha::displayExtent(int screenWidth, int screenHeight, bool windows) {
    int width = 640, height = 1120;
    if (!windows && screenWidth > 0 && screenHeight > 0) {
        // Compared as whole numbers: height / width against 1120 / 640.
        const long long lhs = static_cast<long long>(screenHeight) * 640, rhs = 1120LL * screenWidth;
        // A wider screen gains width: 768 by 1024 compares 655360 with 860160 and gives 840 by
        // 1120.
        if (lhs < rhs) {
            width = static_cast<int>(1120LL * screenWidth / screenHeight);
        } else if (lhs > rhs) {
            // A taller screen gains height: 1080 by 1920 gives 640 by 1137, the fraction being
            // dropped.
            height = static_cast<int>(640LL * screenHeight / screenWidth);
        }
    }
    // The cap limits the height alone; the width is not scaled down with it.
    return {width, std::min(height, DISPLAY_HEIGHT_MAX)};
}

Appjisha::Appjisha(system::IFAdHost& host, const system::AdManager& ads, const std::string& haikeiBitmap,
                   const std::string& closeBitmap, const std::string& mojiBitmap)
    : host(host) {
    // Must come first, since the children looked up below are created from the symbol here.
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    auto haikei = getChildAs<platform::MovieClip>("haikei");
    auto moji = getChildAs<platform::MovieClip>("moji");
    auto inner = getChildAs<platform::MovieClip>("_in");
    closeBtn = getChildAs<platform::MovieClip>("close_btn");
    loading = getChildAs<platform::MovieClip>("loading");
    if (!haikei || !moji || !inner || !closeBtn || !loading) system::BaseClass::logError(kTag, "Appjisha() @ 絵が足りません。");
    addBitmap(haikei.get(), haikeiBitmap);
    addBitmap(closeBtn.get(), closeBitmap);
    addBitmap(moji.get(), mojiBitmap);

    const auto& device = platform::Device::instance();
    std::tie(displayWidth, displayHeight) =
        displayExtent(device.screenWidth(), device.screenHeight(), system::OSInfo::isWindows());
    // Half of the extra space on each side. At a width of 840 mx is 100, so the close button moves
    // 100 to the right and the left-hand parts 100 to the left.
    const double mx = (displayWidth - 640) / 2.0, my = (displayHeight - 1120) / 2.0;
    if (closeBtn) {
        closeBtn->setY(closeBtn->y() - my);
        closeBtn->setX(closeBtn->x() + mx);
    }
    if (moji) {
        moji->setY(moji->y() - my);
        moji->setX(moji->x() - mx);
    }
    if (inner) {
        inner->setY(inner->y() - my);
        inner->setX(inner->x() - mx);
        inner->setWidth(displayWidth - 20);
        inner->setHeight(displayHeight - 120);
    }

    const std::string server = host.housePagesServer();
    // Without a server the panel is still built, but with an empty page address.
    if (server.empty()) system::BaseClass::logError(kTag, "Appjisha() @ 自社ページのサーバー設定が使えません。");
    const std::string adUrl = server.empty() ? "" : server + (system::OSInfo::isIos() ? "/wall_ios.html" : "/wall_android.html");
    adZengamen = std::make_unique<common::AdAppJisha>(this, host, ads, adUrl);
    if (closeBtn) {
        // The handler captures this, so its id is kept for _remove to take it off the button.
        closeListener =
            closeBtn->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { call_stop(0); });
    }
    setX(-3000);
    setY(-3000);
}

std::shared_ptr<Appjisha> Appjisha::create(system::IFAdHost& host, const system::AdManager& ads,
                                           const std::string& haikeiBitmap, const std::string& closeBitmap,
                                           const std::string& mojiBitmap) {
    auto panel = std::make_shared<Appjisha>(host, ads, haikeiBitmap, closeBitmap, mojiBitmap);
    platform::DisplayObjectContainer& root = host.adRoot();
    root.addChild(panel);
    // The inner frame as it stands with the panel at the origin, moved with the root.
    auto inner = panel->getChildAs<platform::MovieClip>("_in");
    const platform::Rect frame =
        inner ? platform::Rect{inner->x(), inner->y() + root.y(), inner->width(), inner->height()}
              : platform::Rect{};
    // Uses the inner frame's own coordinates, so the panel's parked position at -3000 does not
    // shift the page.
    panel->adZengamen->_set(frame);
    return panel;
}

Appjisha::~Appjisha() = default;

void Appjisha::_start() {
    system::BaseClass::logInfo(kTag, "_start()");
    platform::DisplayObjectContainer& root = host.adRoot();
    // Moves the panel above the root's other children, but only while it is still one of them.
    if (parent() == &root) root.setChildIndex(this, static_cast<int>(root.numChildren()) - 1);
    // When the web view is gone an earlier finished load no longer counts, so the loading picture
    // is shown again.
    if (!adZengamen->hasWebView()) stat = 0;
    setX(0);
    setY(0);
    if (stat != 2 && loading) {
        loading->setVisible(true);
        loading->play();
    }
    adZengamen->_start();
}

void Appjisha::_complete() {
    if (loading) {
        loading->setVisible(false);
        loading->stop();
    }
    stat = 2;
    setX(0);
    setY(0);
}

void Appjisha::_error() {
    // The loading picture is left as it is. As 9 is not 2, the next _start shows it again.
    stat = 9;
}

// Hides the panel and stops the page before telling the host. stat is kept, so a finished page
// whose web view still exists reopens without the loading picture.
void Appjisha::call_stop(int flg) {
    setX(-3000);
    setY(-3000);
    adZengamen->_stop();
    system::BaseClass::logInfo(kTag, "call_stop() @ " + std::to_string(flg));
    host.call_appJisha_stop(flg);
}

void Appjisha::_chudan() {
    adZengamen->_chudan();
}

void Appjisha::_onActive() {
    adZengamen->_onActive();
}

// Takes the panel out of the display tree without notifying the host, unlike call_stop. Clearing
// closeListener makes a second call skip the listener removal.
void Appjisha::_remove() {
    if (closeBtn && closeListener != 0) closeBtn->removeEventListener(closeListener);
    closeListener = 0;
    if (parent()) parent()->removeChild(this);
    adZengamen->_stop();
}

}  // namespace tovinka
