/*
 * Assembles the bottom bar from library art and puts a live FooterItem where the art has its
 * placed icon. The scene works with the children directly, so the code here is limited to setup, a
 * frame lookup and teardown. The icon starts on the hand net.
 */
#include "scenes/CaptureGame/Footer.h"

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"

namespace tovinka::scenes::CaptureGame {

Footer::Footer(Pro& pro) {
    setName("scenes.CaptureGame.Footer");
    platform::ArtLibrary::instance().buildInto(*this, "scenes.CaptureGame.Footer");
    setMouseEnabled(false);
    leftButton = getChildAs<platform::MovieClip>("leftButton");
    rightButton = getChildAs<platform::MovieClip>("rightButton");
    leftButtonTapLayer = getChildByName("leftButtonTapLayer");
    rightButtonTapLayer = getChildByName("rightButtonTapLayer");
    itemTapLayer = getChildByName("itemTapLayer");
    showRankButton = getChildAs<platform::MovieClip>("showRankButton");
    helpButton = getChildAs<platform::MovieClip>("helpButton");
    listButton = getChildAs<platform::MovieClip>("listButton");
    for (const auto& layer : {leftButtonTapLayer, rightButtonTapLayer, itemTapLayer}) hideObject(layer.get());
    // The icon is a class of its own: it takes the placed icon's place.
    itemIcon = std::make_shared<FooterItem>(pro);
    itemIcon->setName("itemIcon");
    if (auto placed = getChildByName("itemIcon")) {
        itemIcon->setX(placed->x());
        itemIcon->setY(placed->y());
        // Taken before the removal, so the new icon keeps the placed one's depth among the tap
        // layers and buttons.
        const int at = getChildIndex(placed.get());
        removeChild(placed.get());
        addChildAt(itemIcon, at);
    } else {
        platform::Log::write(name() + ": no placed itemIcon; the icon goes on top");
        addChild(itemIcon);
    }
    // Picks the charged or empty look from the player's present stock.
    itemIcon->changeToAmi();
}

// Mode 1 has no frame of its own and falls to "off" with the unknown values; mode 3 gives
// "on_sales".
const char* Footer::infoModeFrame(uint32_t mode) {
    switch (mode) {
        case 2: return "on_rank";
        case 3: return "on_sales";
        case 4: return "on_level";
        default: return "off";
    }
}

void Footer::dispose() {
    // The icon has pending delays of its own to drop, so it is disposed before the bar.
    itemIcon->dispose();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
