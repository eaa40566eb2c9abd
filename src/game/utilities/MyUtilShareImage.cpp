// MyUtil's share image draws pixels, so it builds with the game's drawing layer, not the model.
#include "utilities/MyUtil.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Matrix.h"
#include "platform/display/MovieClip.h"

namespace tovinka::utilities {

std::shared_ptr<platform::BitmapData> MyUtil::clipToBitmapData(const platform::MovieClip* mc, double posX,
                                                               double posY, double width, double height,
                                                               double scale) {
    // Cuts a size to whole pixels, 12.9 to 12; zero, negative and non-finite sizes become 0.
    const auto pixels = [](double v) { return std::isfinite(v) && v > 0 ? static_cast<int>(v) : 0; };
    auto bitmap = std::make_shared<platform::BitmapData>(pixels(width * scale), pixels(height * scale), false,
                                                         0xFF000000);
    if (mc == nullptr) {
        platform::Log::write("MyUtil.clipToBitmapData(): no clip, the bitmap stays black");
        return bitmap;
    }
    // The region's corner has to reach the origin before the enlarging: with posX 10 and scale 2,
    // clip x 15 belongs at pixel 10, whereas scaling first and then moving by −10 would put it at
    // 20.
    const platform::Matrix matrix =
        platform::Matrix::translation(-posX, -posY).concat(platform::Matrix::scaling(scale, scale));
    bitmap->draw(*mc, &matrix);
    return bitmap;
}

}  // namespace tovinka::utilities
