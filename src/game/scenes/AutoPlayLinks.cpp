#include "scenes/AutoPlayLinks.h"

#include "Main.h"
#include "Pro.h"
#include "data/Master/Master.h"
#include "platform/core/Log.h"
#include "scenes/Achievement/AchievementRows.h"
#include "scenes/Achievement/AchievementListContent.h"
#include "scenes/CaptureGame/CaptureGameScene.h"
#include "scenes/Gacha/GachaPop.h"
#include "system/AdManager.h"

namespace tovinka::scenes {

void AutoPlayLinks::drawCapsule(bool isGold) {
    scenes::Gacha::GachaPop::decideDropItem(*main.pro, *main.debug, isGold);
}

std::vector<AutoPlayLinks::MissionClaim> AutoPlayLinks::receivableMissions() {
    using scenes::Achievement::AchievementRows;
    std::vector<MissionClaim> claims;
    if (!main.pro || !main.master || !main.master->achievement) {
        platform::Log::write(
            "AutoPlayLinks.receivableMissions: no player state or missions; none is claimed");
        return claims;
    }
    for (const AchievementRows::Row& row : AchievementRows::build(*main.pro, *main.master->achievement)) {
        if (!scenes::Achievement::AchievementListContent::isReceivable(row.total, row.current, row.isReceived)) continue;
        claims.push_back({row.achievementType, row.no, row.rewardType, row.rewardNum});
    }
    return claims;
}

double AutoPlayLinks::adjustCaptureExp(double exp, std::string_view toolName) {
    return scenes::CaptureGame::CaptureGameScene::adjustCaptureExp(exp, std::string(toolName));
}

void AutoPlayLinks::resetAds() {
    if (main.adManager) main.adManager->reset();
}

}  // namespace tovinka::scenes
