#include "system/MyShare.h"

namespace tovinka::system {

MyShare::MyShare() : BaseClass("MyShare") {
    isSupportedPlatform = false;
}

void MyShare::shareStrImage(const std::string& msg, std::shared_ptr<platform::BitmapData> img,
                            const std::string& url) {
    logInfo("この端末はサポートされていません。");
}

}  // namespace tovinka::system
