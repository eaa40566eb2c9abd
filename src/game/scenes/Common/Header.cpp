#include "scenes/Common/Header.h"

#include <string>

#include "Main.h"
#include "Pro.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::Common {

namespace {

Main* root() {
    return Main::getInstance();
}

}  // namespace

Header::Header() {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    recommendButton = getChildAs<platform::MovieClip>("recommendButton");
    achievementButton = getChildAs<platform::MovieClip>("achievementButton");
    menuButton = getChildAs<platform::MovieClip>("menuButton");
    areaName = getChildAs<platform::MovieClip>("areaName");
    sheepCountText = getChildAs<platform::TextField>("sheepCountText");
    moneyText = getChildAs<platform::TextField>("moneyText");
    if (achievementButton) achievementAttention = achievementButton->getChildAs<platform::MovieClip>("attentionIcon");
    updateAreaName(-1);
    refreshAchievementButtonAttention();
}

void Header::playLoop() {
    Main* main = root();
    Pro* pro = main ? main->pro.get() : nullptr;
    if (!pro) return;
    const int64_t count = pro->fieldSheepCount();
    const int64_t capacity = pro->totalSheepCapacity();
    if (sheepCountText && (count != shownCount || capacity != shownCapacity)) {
        shownCount = count;
        shownCapacity = capacity;
        sheepCountText->setText(std::to_string(count) + "/" + std::to_string(capacity));
        auto format = sheepCountText->defaultTextFormat();
        format.color = count >= capacity ? FULL_COLOR : COUNT_COLOR;
        sheepCountText->setDefaultTextFormat(format);
    }
    if (moneyText && pro->money() != shownMoney) {
        shownMoney = pro->money();
        moneyText->setText(utilities::MoneyUtils::convertToOriginalUnitFormat(shownMoney));
    }
}

void Header::updateAreaName(int32_t areaNo) {
    Main* main = root();
    Pro* pro = main ? main->pro.get() : nullptr;
    const bool open = areaNo >= 1 && areaNo <= 5 && pro && pro->currentAreaLevel(static_cast<uint32_t>(areaNo)) >= 1;
    const int32_t shown = open ? areaNo : -1;
    if (shown == areaNo_) return;
    areaNo_ = shown;
    if (!areaName) return;
    const auto* facilities = main && main->master ? main->master->facility.get() : nullptr;
    areaName->gotoAndStop(shown == -1 || !facilities ? std::string(WHOLE_FARM)
                                                     : facilities->code(static_cast<uint32_t>(shown)));
}

void Header::refreshAchievementButtonAttention() {
    Main* main = root();
    Pro* pro = main ? main->pro.get() : nullptr;
    if (achievementAttention) achievementAttention->setVisible(pro && pro->existsCanReceiveRewardAchievement);
}

}  // namespace tovinka::scenes::Common
