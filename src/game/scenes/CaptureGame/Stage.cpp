/*
 * Fills a capture area with sheep, chooses their kinds from the player's capture level, and keeps
 * them walking and coming back. initialize() swaps the art's placeholders for sheep and then moves
 * the sheep layer into the area's background. From then on a sheep is either in sheepList, on
 * stage, or in waitingSheepList: removeSheep() moves it to the second, and rePopSheepPlayLoop()
 * takes it back under a new kind. The choice of a kind looks at sheepList, so the sheep already on
 * stage affect which level comes next.
 */
#include "scenes/CaptureGame/Stage.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "Pro.h"
#include "data/DIRECTION.h"
#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "scenes/CaptureGame/Stages/Beach.h"
#include "scenes/CaptureGame/Stages/BeachFish.h"
#include "scenes/CaptureGame/Stages/BeachNight.h"
#include "scenes/CaptureGame/Stages/BeachSummer.h"
#include "scenes/CaptureGame/Stages/BeachSunset.h"
#include "scenes/CaptureGame/Stages/Forest.h"
#include "scenes/CaptureGame/Stages/ForestAnimal.h"
#include "scenes/CaptureGame/Stages/ForestAutumn.h"
#include "scenes/CaptureGame/Stages/ForestGohan.h"
#include "scenes/CaptureGame/Stages/ForestNight.h"
#include "scenes/CaptureGame/Stages/ForestSunset.h"
#include "scenes/CaptureGame/Stages/Grass.h"
#include "scenes/CaptureGame/Stages/GrassNight.h"
#include "scenes/CaptureGame/Stages/GrassSpring.h"
#include "scenes/CaptureGame/Stages/GrassSunset.h"
#include "scenes/CaptureGame/Stages/Rock.h"
#include "scenes/CaptureGame/Stages/RockFlower.h"
#include "scenes/CaptureGame/Stages/RockNight.h"
#include "scenes/CaptureGame/Stages/RockSunset.h"
#include "scenes/CaptureGame/Stages/RockWinter.h"
#include "scenes/CaptureGame/Stages/SkyIsland.h"
#include "utilities/ArrayUtils.h"
#include "utilities/RandomUtils.h"

namespace tovinka::scenes::CaptureGame {

namespace {

using Common::Sheep;
using utilities::RandomUtils;

// Both ends can come up.
uint32_t randomLevel(uint32_t from, uint32_t to) {
    return static_cast<uint32_t>(RandomUtils::range(static_cast<int32_t>(from), static_cast<int32_t>(to)));
}

}  // namespace

Stage::Stage(const Common::SheepLinks& sheepLinks) : links(sheepLinks) {
    setName("Stage");
    platform::ArtLibrary::instance().buildInto(*this, "CAPTURE_STAGE");
    sheepLayer_ = getChildAs<platform::MovieClip>("sheepLayer");
    movableRangeShape_ = getChildByName("movableRangeShape");
    bgDummy = getChildByName("bgDummy");
    if (!sheepLayer_) {
        platform::Log::write("Stage: the art has no sheepLayer; the sheep get a layer of their own");
        sheepLayer_ = std::make_shared<platform::MovieClip>();
        addChild(sheepLayer_);
    }
}

void Stage::initialize(uint32_t area, uint32_t minNo, uint32_t maxNo, bool sheepPoseRandomChange) {
    // The area and the kind range are set first because the choice of kinds reads them. Sorting
    // and posing work on the finished sheepList, so they follow the replacement.
    areaNo = area;
    popSheepMinNo = minNo;
    popSheepMaxNo = maxNo;
    getSheepObjs();
    replaceObjsToSheep();
    sortSheepIndex();
    if (sheepPoseRandomChange) changeRandomSheepPose();
    placeBackground();
}

void Stage::getSheepObjs() {
    objList.assign(SHEEP_COUNT, nullptr);
    for (size_t i = 0; i < SHEEP_COUNT; ++i) {
        objList[i] = sheepLayer_->getChildByName("sheep_" + std::to_string(i));
        if (!objList[i]) platform::Log::write(name() + ": no placeholder sheep_" + std::to_string(i) + "; the slot stays empty");
    }
}

void Stage::replaceObjsToSheep() {
    // The first sheep made tend to get the levels above the player's, as
    // decideSheepLevelFromCaptureLevel() fills those first. A shuffled order spreads them over the
    // slots instead of giving them to the lowest numbers each time.
    std::vector<size_t> order(objList.size());
    std::iota(order.begin(), order.end(), 0);
    utilities::ArrayUtils::Randomize(order);
    for (size_t index : order) {
        const auto& slot = objList[index];
        if (!slot) continue;
        const uint32_t kind = decideSheepNoFromCaptureLevel(true);
        auto sheep = std::make_shared<Sheep>(links);
        // Named after its slot, so play scripts can aim at it.
        sheep->setName(slot->name());
        sheep->initialize(kind, isNewSheep(kind), true, toolBonusLevel);
        sheep->changeRandomDirection();
        sheep->walk();
        sheep->disableTap();
        // The sheep takes over the placeholder's position before the placeholder leaves the layer.
        sheep->setX(slot->x());
        sheep->setY(slot->y());
        sheepLayer_->removeChild(slot.get());
        sheepLayer_->addChild(sheep);
        sheepList.push_back(sheep);
    }
}

void Stage::placeBackground() {
    background = getBackground(areaNo);
    if (!background) {
        platform::Log::write(name() + ": no background for area " + std::to_string(areaNo) +
                             "; the stage keeps its own layers");
        return;
    }
    // The background takes the child index of bgDummy, so the index is read before the dummy is
    // removed. Without a dummy on this stage it goes to the bottom.
    const int at = bgDummy && bgDummy->parent() == this ? getChildIndex(bgDummy.get()) : 0;
    addChildAt(background, at);
    if (bgDummy && bgDummy->parent() == this) removeChild(bgDummy.get());
    const auto dummy = background->sheepLayerDummy();
    if (!dummy || dummy->parent() != background.get()) {
        platform::Log::write(name() + ": the background of area " + std::to_string(areaNo) +
                             " has no sheep-layer marker; the sheep stay above it");
        return;
    }
    // The sheep layer moves to the marker's index inside the background, so whatever the art has
    // above the marker is drawn in front of the sheep.
    removeChild(sheepLayer_.get());
    background->addChildAt(sheepLayer_, background->getChildIndex(dummy.get()));
}

// Keeps a few sheep above the player's level on stage and fills up with easier ones. With levels 1
// to 10 and capture level 4, the start-up calls give 6 first, then 5 twice, and after that a
// random level from 1 to 4.
uint32_t Stage::decideSheepLevelFromCaptureLevel(bool forInit) {
    const auto& master = links.masters.sheep;
    const uint32_t lowest = master.level(popSheepMinNo);
    uint32_t highest = std::max(lowest, master.level(popSheepMaxNo));
    Pro& pro = links.pro;
    // In this area the top level is held back by one until GodSheepReleased is set, unless the
    // range has just one level. A pending pop overrides that and gives the top level.
    if (areaNo == GOD_SHEEP_AREA) {
        if (pro.progress().has(Moment::GodSheepPopPending)) {
            // Cleared as it is used, so the pending pop serves a single choice.
            pro.progress().set(Moment::GodSheepPopPending, false);
            return highest;
        }
        if (!pro.progress().has(Moment::GodSheepReleased) && highest > lowest) --highest;
    }
    const uint32_t base = std::clamp(pro.captures().captureLevel(), lowest, highest);
    // Level 0 stands outside the area's range and leads to the bonus sheep. It has a chance of two
    // in ten (8 or 9 out of 0 to 9), only after the start-up and only while no bonus sheep is on
    // stage.
    if (!forInit && !isExistsBonusSheep && RandomUtils::range(0, 9) > 7) return 0;
    // Nothing lies above the player's level here, so the whole range is open.
    if (base >= highest) return randomLevel(lowest, highest);
    size_t upper2 = 0, upper1 = 0;
    for (const auto& sheep : sheepList) {
        if (sheep->level >= base + 2) ++upper2;
        if (sheep->level == base + 1) ++upper1;
    }
    // During play the missing level is only made possible, not certain: base 4 draws from 4 to 6,
    // where the start-up takes 6 outright.
    if (upper2 == 0 && base + 2 <= highest) return forInit ? base + 2 : randomLevel(base, base + 2);
    if (upper1 < 2 && base + 1 <= highest) return forInit ? base + 1 : randomLevel(base, base + 1);
    return randomLevel(lowest, base);
}

// A level unknown to the master gives an empty list. Kind 0 is exempt from the area's range but,
// like the others, is dropped if its captureExp is not a number.
std::vector<uint32_t> Stage::kindsOfLevel(uint32_t level) const {
    std::vector<uint32_t> kinds = links.masters.sheep.sheepNoListFromLevel(level).value_or(std::vector<uint32_t>{});
    std::erase_if(kinds, [this](uint32_t kind) {
        if (kind != 0 && (kind < popSheepMinNo || kind > popSheepMaxNo)) return true;
        return std::isnan(links.masters.sheep.captureExp(kind));
    });
    return kinds;
}

uint32_t Stage::decideSheepNoFromCaptureLevel(bool forInit) {
    const uint32_t level = decideSheepLevelFromCaptureLevel(forInit);
    auto kinds = kindsOfLevel(level);
    if (kinds.empty()) {
        // A master without a kind of the level in the area's range: the nearest level that has one.
        const uint32_t lowest = links.masters.sheep.level(popSheepMinNo);
        const uint32_t highest = std::max(lowest, links.masters.sheep.level(popSheepMaxNo));
        // Searches outwards, the lower level first: from 5 in a range of 3 to 8 it tries 4, 6, 3,
        // 7 and 8. The lower bound is written as a sum because level - step would wrap round in
        // unsigned arithmetic.
        for (uint32_t step = 1; kinds.empty() && (level >= lowest + step || level + step <= highest); ++step) {
            if (level >= lowest + step) kinds = kindsOfLevel(level - step);
            if (kinds.empty() && level + step <= highest) kinds = kindsOfLevel(level + step);
        }
        platform::Log::write(name() + ": no kind of level " + std::to_string(level) + " in kinds " +
                             std::to_string(popSheepMinNo) + " to " + std::to_string(popSheepMaxNo) +
                             (kinds.empty() ? "; the area's first kind instead" : "; the nearest level instead"));
        if (kinds.empty()) return popSheepMinNo;
    }
    return kinds[static_cast<size_t>(RandomUtils::range(0, static_cast<int32_t>(kinds.size()) - 1))];
}

void Stage::playLoop() {
    rePopSheepPlayLoop();
    // The bounds are taken in the sheep layer's coordinates, the same ones that the sheep's x and
    // y use.
    const platform::Rect range =
        movableRangeShape_ ? movableRangeShape_->getBounds(sheepLayer_.get()) : platform::Rect{0, 0, SCREEN_WIDTH, 0};
    for (const auto& sheep : sheepList) {
        // A suspended sheep stays in sheepList but neither animates, changes its icon nor walks.
        if (sheep->isSuspend) continue;
        sheep->playLoop();
        showInfoIcon(*sheep);
        if (sheep->isMoving) moveSheep(*sheep, range);
    }
    if (background) background->playLoop();
}

void Stage::showInfoIcon(Sheep& sheep) const {
    if (sheep.no == 0) return;
    // The three icons follow one mode, so at most one of them shows. Kind 0 returned above with
    // its icons untouched.
    sheep.rankIcon->setVisible(infoMode == SHOW_RANK);
    sheep.salesIcon->setVisible(infoMode == SHOW_SALES);
    sheep.levelIcon->setVisible(infoMode == SHOW_LEVEL);
}

void Stage::moveSheep(Sheep& sheep, const platform::Rect& range) const {
    // A sheep turns only when it is outside the movable range and also past a screen edge; outside
    // the range but still on screen, it keeps its heading.
    if (!range.contains(sheep.x(), sheep.y())) {
        if (sheep.x() < 0) {
            sheep.turn(data::DIRECTION::RIGHT);
        } else if (sheep.x() > SCREEN_WIDTH) {
            sheep.turn(data::DIRECTION::LEFT);
        }
    }
    const double speed = sheep.isDash ? DASH_SPEED : WALK_SPEED;
    sheep.setX(sheep.x() + (sheep.direction == data::DIRECTION::LEFT ? -speed : speed));
}

void Stage::rePopSheepPlayLoop() {
    // The counter stops at the interval and is reset only by a return. If nobody was waiting when
    // it filled up, the next sheep taken off comes back without a further wait.
    if (sheepRePopInterval < RE_POP_INTERVAL) {
        ++sheepRePopInterval;
        return;
    }
    if (waitingSheepList.empty()) return;
    sheepRePopInterval = 0;
    // Chosen before the sheep rejoins sheepList, so the level counts cover only the others.
    const uint32_t kind = decideSheepNoFromCaptureLevel();
    auto sheep = waitingSheepList.back();
    waitingSheepList.pop_back();
    sheep->initialize(kind, isNewSheep(kind), true, toolBonusLevel);
    // Only x is set here; the sheep enters from one of two sides picked at random.
    sheep->setX(RandomUtils::range(0, 1) == 0 ? RE_POP_LEFT_X : RE_POP_RIGHT_X);
    sheep->setVisible(true);
    sheep->walk();
    sheepLayer_->addChild(sheep);
    sheepList.push_back(sheep);
    // Blocks a second bonus sheep until removeSheep() takes this one off.
    if (kind == 0) isExistsBonusSheep = true;
    sortSheepIndex();
}

// The pointer is taken by value: it may come from sheepList itself, and the sheep has to survive
// the erase to be put in the waiting list. A sheep not on stage is refused, so it cannot enter
// that list twice.
void Stage::removeSheep(std::shared_ptr<Sheep> sheep) {
    const auto it = std::find(sheepList.begin(), sheepList.end(), sheep);
    if (it == sheepList.end()) {
        platform::Log::write(name() + ".removeSheep: the sheep is not on stage; nothing to take off");
        return;
    }
    sheep->setVisible(false);
    sheep->stop();
    if (sheep->parent() == sheepLayer_.get()) sheepLayer_->removeChild(sheep.get());
    sheepList.erase(it);
    waitingSheepList.push_back(sheep);
    if (sheep->no == 0) isExistsBonusSheep = false;
}

// The list has to be a separate one, as removeSheep() erases from sheepList while this loop runs.
void Stage::removeSheepList(const std::vector<std::shared_ptr<Sheep>>& list) {
    for (const auto& sheep : list) removeSheep(sheep);
}

void Stage::adjustUI(int32_t adjY) {
    if (!background) return;
    for (const auto& front : {background->frontObjLeft(), background->frontObjRight()}) {
        // The shift is added to the current position, so repeated calls add up.
        if (front) front->setY(front->y() + adjY);
    }
}

std::vector<uint32_t> Stage::appearingSheepNos() const {
    std::vector<uint32_t> nos;
    for (const auto& sheep : sheepList) {
        if (std::find(nos.begin(), nos.end(), sheep->no) == nos.end()) nos.push_back(sheep->no);
    }
    return nos;
}

void Stage::refreshNewStatus() {
    for (const auto& sheep : sheepList) sheep->setNewIconVisible(isNewSheep(sheep->no));
}

void Stage::refreshLevelIcon(uint32_t bonus) {
    // Kept as well as passed on, so sheep that are initialized later get the same bonus.
    toolBonusLevel = bonus;
    for (const auto& sheep : sheepList) sheep->refreshLevelIcon(bonus);
}

void Stage::sortSheepIndex() {
    // Sheep lower on the screen are drawn in front. Each is raised to the top in order of y, so
    // 300, 100, 200 is stacked as 100, 200, 300 with the last in front. The stable sort keeps
    // sheep at the same height from swapping places.
    std::stable_sort(sheepList.begin(), sheepList.end(), [](const auto& a, const auto& b) { return a->y() < b->y(); });
    const int top = sheepLayer_->numChildren() - 1;
    for (const auto& sheep : sheepList) {
        if (sheep->parent() == sheepLayer_.get()) sheepLayer_->setChildIndex(sheep.get(), top);
    }
}

void Stage::changeRandomSheepPose() {
    for (const auto& sheep : sheepList) sheep->changeRandomPose();
}

void Stage::escapeFromHeldTool(const platform::DisplayObject& captureArea, uint32_t bonus) {
    // With capture level 5 and a bonus of 2 the reach is 7: a level 7 sheep stays under the tool
    // and a level 8 one runs.
    const uint32_t reach = links.pro.captures().captureLevel() + bonus;
    for (const auto& sheep : sheepList) {
        if (sheep->isSuspend || sheep->level <= reach) continue;
        const platform::Point at = sheep->globalPoint();
        if (captureArea.hitTestPoint(at.x, at.y)) sheep->escapeFromAmi(ESCAPE_FROM_TOOL_FRAMES);
    }
}

bool Stage::isNewSheep(uint32_t kind) const {
    // Kinds 0 and 1 are never marked as new, whatever the capture count says.
    if (kind == 0 || kind == 1) return false;
    return links.pro.capturedTotalSheepCountBy(kind) == 0;
}

std::shared_ptr<Stages::BaseBackground> Stage::getBackground(uint32_t area) {
    using namespace Stages;
    switch (area) {
        case 1: return std::make_shared<Grass>();
        case 2: return std::make_shared<Rock>();
        case 3: return std::make_shared<Forest>();
        case 4: return std::make_shared<Beach>();
        case 5: return std::make_shared<GrassSunset>();
        case 6: return std::make_shared<RockSunset>();
        case 7: return std::make_shared<ForestSunset>();
        case 8: return std::make_shared<BeachSunset>();
        case 9: return std::make_shared<GrassNight>();
        case 10: return std::make_shared<RockNight>();
        case 11: return std::make_shared<ForestNight>();
        case 12: return std::make_shared<BeachNight>();
        case 13: return std::make_shared<GrassSpring>();
        case 14: return std::make_shared<RockWinter>();
        case 15: return std::make_shared<ForestAutumn>();
        case 16: return std::make_shared<BeachSummer>();
        case 17: return std::make_shared<ForestAnimal>();
        case 18: return std::make_shared<RockFlower>();
        case 19: return std::make_shared<ForestGohan>();
        case 20: return std::make_shared<BeachFish>();
        case 21: return std::make_shared<SkyIsland>();
        // An unlisted area gives null, and placeBackground() then leaves the stage with its own
        // layers.
        default: return nullptr;
    }
}

void Stage::dispose() {
    // Waiting sheep have left the display tree, so they are disposed of through their list just
    // like those on stage.
    for (auto* list : {&sheepList, &waitingSheepList}) {
        for (const auto& sheep : *list) sheep->dispose();
        list->clear();
    }
    if (background) background->dispose();
    background.reset();
    objList.clear();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
