/*
 * Gives the simulator a way into rules that live in the scene and ad classes, so that automatic
 * play follows the same code as the screens.
 */
#include "scenes/AutoPlayLinks.h"

#include <cassert>

#include "Pro.h"
#include "data/Master/Master.h"
#include "scenes/Achievement/AchievementListContent.h"
#include "scenes/Achievement/AchievementRows.h"
#include "scenes/CaptureGame/CaptureGameScene.h"
#include "scenes/Gacha/GachaPop.h"
#include "system/AdManager.h"

namespace tovinka::scenes {

void AutoPlayLinks::drawCapsule(bool isGold) {
    scenes::Gacha::GachaPop::decideDropItem(pro, debug, isGold);
}

std::vector<AutoPlayLinks::MissionClaim> AutoPlayLinks::receivableMissions() {
    using scenes::Achievement::AchievementRows;
    std::vector<MissionClaim> claims;
    // The simulator runs only once the master files, the missions among them, have arrived.
    assert(master.achievement != nullptr);
    // Uses the popup's own row builder and button test, so a mission is claimed here exactly when
    // its row would have a live button. Nothing is granted or recorded at this point.
    for (const AchievementRows::Row& row : AchievementRows::build(pro, *master.achievement)) {
        if (!scenes::Achievement::AchievementListContent::isReceivable(row.total, row.current, row.isReceived)) continue;
        claims.push_back({row.achievementType, row.no, row.rewardType, row.rewardNum});
    }
    return claims;
}

double AutoPlayLinks::adjustCaptureExp(double exp, std::string_view toolName) {
    // A string_view does not turn into a std::string by itself, hence the explicit copy.
    return scenes::CaptureGame::CaptureGameScene::adjustCaptureExp(exp, std::string(toolName));
}

void AutoPlayLinks::resetAds() {
    ads.reset();
}

}  // namespace tovinka::scenes
