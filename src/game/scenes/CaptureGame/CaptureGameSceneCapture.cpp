// The capture scene from the release of a net to the arrival of its sheep at the header: candidates,
// judgement, credit to the player state, flights and the feeding of the experience gauge.
#include <algorithm>
#include <cmath>

#include "Pro.h"
#include "data/CaptureJudgement.h"
#include "data/Common.h"
#include "data/Master/CaptureMaster.h"
#include "data/Master/SheepMaster.h"
#include "data/SheepData.h"
#include "platform/core/Log.h"
#include "scenes/CaptureGame/CaptureGameScene.h"
#include "scenes/CaptureGame/NewSheepPop.h"
#include "scenes/CaptureGame/Stage.h"
#include "scenes/CaptureGame/Tools/Ami.h"
#include "scenes/CaptureGame/Tools/Toami.h"
#include "scenes/CaptureGame/Veradi.h"
#include "scenes/Common/CaptureHeader.h"
#include "scenes/Common/Sheep.h"
#include "scenes/Common/TutorialPop.h"
#include "data/DIRECTION.h"

namespace tovinka::scenes::CaptureGame {

using Common::Sheep;
using data::Master::CaptureMaster;
using platform::Log;

namespace {

// Compares raw addresses, so it finds this very sheep object and not another sheep of the same
// kind.
bool isListed(const Tools::IFCaptureTool::SheepList& list, const Sheep* sheep) {
    return std::any_of(list.begin(), list.end(), [sheep](const auto& s) { return s.get() == sheep; });
}

double distance(platform::Point a, platform::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// The flag is true for the Toami name alone, so any other name, the empty string included, takes
// the other branch of the experience rule.
double CaptureGameScene::adjustCaptureExp(double exp, const std::string& toolName) {
    return data::CaptureJudgement::experience(exp, toolName == Tools::Toami::TOOL_NAME);
}

// Built afresh on each call from the current level, tutorial state, tool bonus and draw, so a
// level gained from one net already counts for the next judgement.
data::CaptureJudgement CaptureGameScene::judgement() {
    return data::CaptureJudgement(pro().progress().isFinished(Tutorial::Capture), pro().captures().captureLevel(), toolBonusLevel, chanceDraw);
}

bool CaptureGameScene::judgeCaptureSheep(const Sheep& sheep) { return judgement().holds(sheep.level); }

bool CaptureGameScene::isCandidate(const Sheep& sheep, const platform::DisplayObject& area) const {
    // A net already holding this sheep keeps it: it is neither judged again nor startled.
    if (sheep.isSuspend) return false;
    const platform::Point at = sheep.globalPoint();
    // The sheep's own position is tested first. A walking sheep that fails gets a second test
    // LOOK_AHEAD further in the direction it faces, so one about to step under the net still
    // counts.
    if (area.hitTestPoint(at.x, at.y)) return true;
    if (!sheep.isMoving) return false;
    // trunc drops the fraction towards zero: 130.7 is tested as 130 and -3.4 as -3.
    const double ahead = std::trunc(at.x + (sheep.direction == data::DIRECTION::LEFT ? -LOOK_AHEAD : LOOK_AHEAD));
    return area.hitTestPoint(ahead, at.y, true);
}

// Sorts the stage's sheep into coins (kind 0), which are caught without judgement, and candidates,
// which judgeNet splits into caught and escaped. Both lists of the tool are replaced, so a net
// over nothing ends with two empty ones.
void CaptureGameScene::judgeSheepCaptureOrEscape(Tools::IFCaptureTool& tool) {
    const std::string toolName = tool.toolName();
    const auto area = tool.captureArea();
    Tools::IFCaptureTool::SheepList candidates, coins, caught, escaped;
    for (const auto& sheep : stageArea->sheepList) {
        // Without a capture area no sheep qualifies, coin sheep included.
        if (!area || !isCandidate(*sheep, *area)) continue;
        if (sheep->no == 0) {
            sheep->capturedToolName = toolName;
            coins.push_back(sheep);
        } else {
            candidates.push_back(sheep);
        }
    }
    const platform::Point shade = tool.shadeCenterGlobalPoint();
    // Nearest to the net's shade comes first: distances 30, 10, 20 are judged as 10, 20, 30. The
    // sort is stable, so equal distances keep the stage's order.
    std::stable_sort(candidates.begin(), candidates.end(), [shade](const auto& a, const auto& b) {
        return distance(shade, a->globalPoint()) < distance(shade, b->globalPoint());
    });
    // levels runs parallel to candidates, and judgeNet answers with indexes into it. The
    // candidates must not be reordered between here and the two loops below.
    std::vector<uint32_t> levels;
    for (const auto& sheep : candidates) levels.push_back(sheep->level);
    const bool isToami = toolName == Tools::Toami::TOOL_NAME;
    const auto outcome = judgement().judgeNet(levels, isToami, capturedSheepNoList.size(), captureLimit);
    for (size_t i : outcome.caught) {
        candidates[i]->capturedToolName = toolName;
        caught.push_back(candidates[i]);
    }
    for (size_t i : outcome.escaped) {
        // Clears a tool name that an earlier net may have left on the sheep.
        candidates[i]->capturedToolName.reset();
        escaped.push_back(candidates[i]);
    }
    // Tested before the coins are appended, so a net holding nothing but coins never gets the
    // break-out flag from here.
    if (!isToami && !caught.empty()) tool.setIsDelayEscape(outcome.breaksOut);
    // Coins go last, which keeps a judged sheep at the front. A catch of kind 7 with two coins
    // becomes 7, 0, 0, and amiDownedCallback relies on this when it takes the first as the one
    // breaking out and the rest as coins.
    caught.insert(caught.end(), coins.begin(), coins.end());
    tool.setCapturedSheepList(std::move(caught));
    tool.setEscapeSheepList(std::move(escaped));
}

// Runs the judgement and then acts on it: caught sheep stop, escaped ones flee from the shade.
// Returns true when nothing escaped, which includes a net that covered no sheep.
bool CaptureGameScene::capturingSheep(Tools::IFCaptureTool& tool) {
    judgeSheepCaptureOrEscape(tool);
    const auto& caught = tool.capturedSheepList();
    const auto& escaped = tool.escapeSheepList();
    const platform::Point shade = tool.shadeCenterGlobalPoint();
    for (const auto& sheep : caught) {
        sheep->stay();
        sheep->suspend();
    }
    for (const auto& sheep : escaped) sheep->surprisedAndEscapeFrom(shade);
    if (const auto miss = tool.missArea()) {
        for (const auto& sheep : stageArea->sheepList) {
            // Held sheep must stay put, and those in escaped have been startled just above;
            // without this check they would be startled twice.
            if (sheep->isSuspend || isListed(caught, sheep.get()) || isListed(escaped, sheep.get())) continue;
            const platform::Point at = sheep->globalPoint();
            if (miss->hitTestPoint(at.x, at.y)) sheep->surprisedAndEscapeFrom(shade);
        }
    }
    if (tool.toolName() == Tools::Ami::TOOL_NAME && !caught.empty()) {
        const platform::Point first = caught.front()->globalPoint();
        tool.setAdjustPoint({first.x, first.y + ADJUST_BELOW_SHEEP});
    }
    // A net whose sheep will break out adds nothing to the count. Otherwise coins are left out:
    // kinds 5, 0, 8 add 2.
    if (!tool.isDelayEscape()) {
        capturedCount += static_cast<uint32_t>(
            std::count_if(caught.begin(), caught.end(), [](const auto& sheep) { return sheep->no != 0; }));
    }
    return escaped.empty();
}

// Settles a landed net. The cases are tried in order: tool gone, Veradi caught, empty net,
// break-out, ordinary catch. Each of the first four returns, so the crediting at the end is
// reached by an ordinary catch alone.
void CaptureGameScene::amiDownedCallback(Tools::IFCaptureTool& tool) {
    if (!isToolListed(tool)) {
        Log::write(logName() + ": a landing reported by a tool no longer on the scene; ignored");
        return;
    }
    if (tool.isCapturedVeradi()) {
        veradi_->capturedAnimation();
        tool.fadeOut();
        return;
    }
    // A copy of the list, whose pointers keep the sheep alive while they are taken off the stage
    // below.
    const Tools::IFCaptureTool::SheepList caught = tool.capturedSheepList();
    if (caught.empty()) {
        tool.broken();
        return;
    }
    if (tool.isDelayEscape()) {
        // The hand net's sheep breaks out: only coin sheep under the same net are credited.
        const auto& first = caught.front();
        // The kind is noted under the tool's address because the sheep leaves the stage now, while
        // its experience is credited later in sheepEscapedCallback. The entry is made before
        // escape() starts, so the callback can find it.
        escapingKinds.emplace_back(&tool, first->no);
        if (auto* ami = dynamic_cast<Tools::Ami*>(&tool)) ami->escape(first->no);
        stageArea->removeSheep(first);
        // The list is known not to be empty here, so skipping its first element is valid even when
        // no coin follows.
        Tools::IFCaptureTool::SheepList coins(caught.begin() + 1, caught.end());
        for (const auto& coin : coins) creditCoin(*coin);
        stageArea->removeSheepList(coins);
        if (!coins.empty()) pro().addCapturedSheepCount(0, static_cast<uint32_t>(coins.size()));
        return;
    }
    for (const auto& sheep : caught) {
        if (sheep->no == 0) {
            creditCoin(*sheep);
        } else if (stageArea->isNewSheep(sheep->no)) {
            // A new kind raises the popup guard as its flight starts, ahead of the queueing in
            // capturedListAddToPool.
            isGuardPopup = true;
            flightPool.flySheep(*sheep, true, true);
        } else {
            flightPool.flySheep(*sheep, false, false);
        }
    }
    stageArea->removeSheepList(caught);
    capturedListAddToPool(tool);
    // The delayed call holds the tool weakly, so waiting does not prolong its life. After
    // BREAK_DELAY the tool must both still exist and still be listed before it is broken.
    std::weak_ptr<Tools::IFCaptureTool> held;
    for (const auto& listed : toolsList) {
        if (listed.get() == &tool) held = listed;
    }
    delays.newDelay(BREAK_DELAY, [this, held] {
        auto breaking = held.lock();
        if (breaking && isToolListed(*breaking)) breaking->broken();
    });
}

// The money reaches the player state at once, while coinLanded refreshes the header when the
// flight ends. Until then the state is ahead of the display.
void CaptureGameScene::creditCoin(const Common::Sheep& coin) {
    const double bonus = pro().calcCoinBonusPrice();
    pro().addMoney(bonus, false, false);
    gotCoinBonus += bonus;
    flightPool.flyCoin(coin);
    header_->changeBackButton();
}

// Works in two passes: sheep by sheep for the run's list and experience, then kind by kind for the
// player's records. Coins skip the first pass and get just a count in the second.
void CaptureGameScene::capturedListAddToPool(Tools::IFCaptureTool& tool) {
    std::vector<uint32_t> kinds;
    for (const auto& sheep : tool.capturedSheepList()) {
        kinds.push_back(sheep->no);
        if (sheep->no == 0) continue;
        capturedSheepNoList.push_back(sheep->no);
        // The level is read again for each sheep because addCaptureExp may raise it within the
        // loop. At level 1 a single sheep brings all the experience still lacking, whatever its
        // kind.
        if (pro().captures().captureLevel() >= CaptureMaster::MAX_CAPTURE_LEVEL) continue;
        const double exp = pro().captures().captureLevel() == 1
                               ? pro().remainingCaptureExp()
                               : adjustCaptureExp(sheep->exp(), sheep->capturedToolName.value_or(""));
        if (pro().addCaptureExp(exp)) waitingShowLevelUpPop = true;
    }
    for (const auto& [kind, count] : data::Common::convertSheepNoListToCountList(kinds)) {
        if (kind == 0) {
            pro().addCapturedSheepCount(0, count);
            continue;
        }
        uint32_t records = count;
        // One sheep of a new kind is recorded as the arrival and the others as waiting: three of a
        // new kind give one NewKind entry, two Waiting entries and a count of 3.
        if (stageArea->isNewSheep(kind)) {
            capturedNewSheepNoList.push_back(kind);
            newSheepPopQueue.enqueue(kind);
            pro().sheepLists().add(SheepLists::Arrival::NewKind, kind);
            records = count - 1;
        }
        for (uint32_t i = 0; i < records; ++i) pro().sheepLists().add(SheepLists::Place::Waiting, {kind, true});
        pro().addCapturedSheepCount(kind, count);
    }
}

// Ends a break-out: the player gets the experience for the noted kind, but no sheep is recorded.
// The gauge is fed at once, together with any experience of landed sheep still waiting in
// gotTotalExp.
void CaptureGameScene::sheepEscapedCallback(Tools::IFCaptureTool& tool) {
    const auto it = std::find_if(escapingKinds.begin(), escapingKinds.end(),
                                 [&tool](const auto& entry) { return entry.first == &tool; });
    if (!isToolListed(tool) || it == escapingKinds.end()) {
        Log::write(logName() + ": a break-out reported by a tool no longer on the scene; ignored");
        return;
    }
    // Copied out first, since erasing the entry invalidates the iterator.
    const uint32_t kind = it->second;
    escapingKinds.erase(it);
    if (pro().captures().captureLevel() < CaptureMaster::MAX_CAPTURE_LEVEL) {
        const double exp = adjustCaptureExp(links.masters.sheep.captureExp(kind), Tools::Ami::TOOL_NAME);
        gotTotalExp += exp;
        pro().addCaptureExp(exp);
        updateExpGauge();
    }
    tool.setCapturedSheepList({});
}

void CaptureGameScene::coinLanded() { header_->moneyAndStoneChangedCallback(); }

// Brings the display up to date for one arrived sheep; the player state was credited when the net
// landed. If no wool effect is in its hidden state, the sheep lands without one.
void CaptureGameScene::sheepLanded(const CaptureFlights::Flight& flight) {
    for (const auto& effect : woolEffects_) {
        if (effect->currentLabel() != "hidden") continue;
        effect->gotoAndPlay("show");
        break;
    }
    ++capturedCountForBoard;
    header_->setCountBoard(capturedCountForBoard);
    header_->shakeCountBoard();
    const double exp = isFirstLevelUp ? header_->remainingExp()
                                      : adjustCaptureExp(links.masters.sheep.captureExp(flight.kind),
                                                         flight.toolName.value_or(""));
    // A level-up still waiting for its popup needs the gauge to fill, even at the top level.
    if (pro().captures().captureLevel() < CaptureMaster::MAX_CAPTURE_LEVEL || header_->targetExp > 0 || waitingShowLevelUpPop) {
        // A total of zero means no feed is pending, so this sheep schedules one. Later arrivals
        // within FEED_DELAY just add to it: 10 and then 15 reach the gauge as a single 25.
        if (gotTotalExp == 0) {
            gotTotalExp = exp;
            delays.newDelay(FEED_DELAY, [this] { updateExpGauge(); });
        } else {
            gotTotalExp += exp;
        }
    } else {
        // No gauge animation will run here, so the step that normally follows it is called
        // directly.
        expGaugeAnimationFinishedCallback();
    }
    stageArea->refreshNewStatus();
    if (isFirstPlay && !isFinishedCaptureTutorial) {
        showTutorial(Common::TutorialPop::CAPTURE_2);
        isFinishedCaptureTutorial = true;
    }
}

void CaptureGameScene::updateExpGauge() {
    if (gotTotalExp == 0) {
        Log::write(logName() + ".updateExpGauge: no experience waiting");
        return;
    }
    header_->addExp(gotTotalExp, isFirstLevelUp);
    // The sound is held back while the new-sheep popup is the current one. newSheep is checked
    // first because two null pointers would compare equal and silence the sound with no popup
    // open.
    if (!(newSheep && popUpProvider.currentPopup().get() == newSheep.get())) playSE("EXP_GAUGE");
    // Cleared after the header has taken the amount; the zero lets the next landing schedule a
    // feed again.
    gotTotalExp = 0;
}

void CaptureGameScene::expGaugeAnimationFinishedCallback() {
    if (isCapturedSheep()) header_->changeBackButton();
}

}  // namespace tovinka::scenes::CaptureGame
