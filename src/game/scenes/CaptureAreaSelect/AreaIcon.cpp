/*
 * Binds the parts of an area symbol and switches them between a locked and an unlocked look. The
 * constructor builds the art and looks the parts up, then initialize fills in one area's data and
 * ends in lock or unlock. It can be run again on the same icon, which is how a page shows an area
 * after its unlocking.
 */
#include "scenes/CaptureAreaSelect/AreaIcon.h"

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/CaptureAreaSelect/AreaLook.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/RewardText.h"
#include "utilities/Utils.h"

namespace tovinka::scenes::CaptureAreaSelect {

using Common::ArtPart;

AreaIcon::AreaIcon() {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    landIcon = ArtPart::clip(this, "landIcon", SYMBOL);
    background = ArtPart::clip(landIcon.get(), "background", SYMBOL);
    levelPlate = ArtPart::clip(landIcon.get(), "levelPlate", SYMBOL);
    level = ArtPart::clip(levelPlate.get(), "level", SYMBOL);
    completeIcon = ArtPart::clip(landIcon.get(), "completeIcon", SYMBOL);
    sheepIcon1 = ArtPart::clip(landIcon.get(), "sheepIcon1", SYMBOL);
    sheepIcon2 = ArtPart::clip(landIcon.get(), "sheepIcon2", SYMBOL);
    namePlate = ArtPart::clip(this, "namePlate", SYMBOL);
    pricePlate = ArtPart::clip(this, "pricePlate", SYMBOL);
    lockIcon = ArtPart::clip(this, "lockIcon", SYMBOL);
    attentionIcon = ArtPart::clip(this, "attentionIcon", SYMBOL);
    showListTapArea = ArtPart::clip(this, "showListTapArea", SYMBOL);
    noText = Common::RewardText::field(namePlate.get(), "noText", SYMBOL);
    nameText = Common::RewardText::field(namePlate.get(), "nameText", SYMBOL);
    priceText = Common::RewardText::field(pricePlate.get(), "priceText", SYMBOL);
    hideObject(showListTapArea.get());
}

void AreaIcon::initialize(uint32_t areaNo, uint32_t baseType, const std::string& name,
                          uint32_t recommendLevel, uint32_t sheepNo1, uint32_t sheepNo2, bool locked,
                          double unlockPrice, bool isCompleted, double money,
                          const data::Master::SheepMaster& sheep) {
    // Both fields are stored before the look is chosen, because lock compares the money with the
    // stored price.
    isLocked = locked;
    price = unlockPrice;
    if (noText) noText->setText(std::to_string(areaNo));
    if (nameText) nameText->setText(name);
    AreaLook::showLand(*landIcon, areaNo, baseType, sheepNo1, sheepNo2, &sheep);
    // Frames count from 1, so the level's frame is one higher: level 0 stands on frame 1 and level
    // 12 on frame 13.
    level->gotoAndStop(static_cast<int>(recommendLevel) + 1);
    completeIcon->setVisible(isCompleted);
    AreaLook::showPrice(priceText, price);
    if (isLocked) {
        lock(money);
    } else {
        unlock();
    }
    levelPlate->setVisible(true);
}

// Sets the same seven properties as unlock, with opposite values except for the attention mark, so
// either look can replace the other without leftovers. A part added to one method needs its
// counterpart in the other.
void AreaIcon::lock(double money) {
    utilities::Utils::changeLightness(background.get(), LOCKED_LIGHTNESS);
    lockIcon->setVisible(true);
    sheepIcon1->setVisible(false);
    sheepIcon2->setVisible(false);
    pricePlate->setVisible(true);
    namePlate->setVisible(false);
    // Money equal to the price is enough: 500 against 500 shows the mark, 499 does not. A NaN
    // price compares false and shows none.
    attentionIcon->setVisible(money >= price);
}

void AreaIcon::unlock() {
    utilities::Utils::changeLightness(background.get(), 0);
    lockIcon->setVisible(false);
    sheepIcon1->setVisible(true);
    sheepIcon2->setVisible(true);
    pricePlate->setVisible(false);
    namePlate->setVisible(true);
    attentionIcon->setVisible(false);
}

}  // namespace tovinka::scenes::CaptureAreaSelect
