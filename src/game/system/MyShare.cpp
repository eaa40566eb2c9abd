#include "system/MyShare.h"

#include "platform/display/BitmapData.h"

namespace tovinka::system {

MyShare::MyShare() : BaseClass("MyShare") {
    isSupportedPlatform = false;
}

void MyShare::shareStrImage(const std::string& msg, std::shared_ptr<platform::BitmapData> img,
                            const std::string& url) {
    logDebug("shareStrImage-------");
    logDebug("msg = " + msg);
    logDebug("img = " + (img ? std::to_string(img->width()) + "x" + std::to_string(img->height()) : std::string("null")));
    logDebug("url = " + url);
    logInfo("この端末はサポートされていません。");
}

}  // namespace tovinka::system
