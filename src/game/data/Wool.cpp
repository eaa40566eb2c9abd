/*
 * Moves a product token from cell to cell and prices it for sale. update advances a jump or bridge
 * crossing, takes over the pose ordered through nextPose, continues the current step and, once
 * that is done, lets decide choose the next cell. Each arrival is reported to the cell, which may
 * take the token in or pool it. Tokens are reused, so initialize resets the former life before a
 * restore fills in saved values. The view is optional, and movement runs the same without one.
 */
#include "data/Wool.h"

#include <cmath>
#include <span>

#include "Pro.h"
#include "data/DIRECTION.h"
#include "data/FieldManager.h"
#include "data/IFWoolView.h"
#include "data/Map.h"
#include "data/SameWord.h"
#include "data/Master/Master.h"
#include "platform/core/Log.h"

namespace tovinka::data {

using Codes = Master::Master;

namespace {

// sales grants a workshop price only to these codes; any other product is priced as unprocessed.
constexpr std::array<std::string_view, 9> kWorkshopProducts = {
    Codes::PRODUCT_SOCKS,   Codes::PRODUCT_GLOVES, Codes::PRODUCT_MUFFLER,
    Codes::PRODUCT_SWEATER, Codes::PRODUCT_HAT,    Codes::PRODUCT_CARDIGAN,
    Codes::PRODUCT_TIE,     Codes::PRODUCT_BAG,    Codes::PRODUCT_COAT};

}  // namespace

bool Wool::isWorkshopProduct(std::string_view code) {
    for (std::string_view product : kWorkshopProducts) {
        if (product == code) return true;
    }
    return false;
}

bool Wool::isKnownProduct(std::string_view code) {
    return code == Codes::PRODUCT_WOOL || code == Codes::PRODUCT_BALL || isWorkshopProduct(code);
}

// clang-format off
const std::array<Wool::Offset, 38> Wool::TRAMPOLINE_PATH = {{
    {0, 0}, {11.75, -4.9}, {22.45, -8}, {32.3, -9.6}, {41.25, -9.95}, {49.4, -9.35}, {56.75, -7.9},
    {63.2, -5.75}, {68.7, -3.05}, {73, 0}, {76.65, 3.9}, {81.5, 10}, {96.95, -1.1}, {112.5, -11.35},
    {128.2, -20.95}, {143.95, -29.85}, {159.8, -38.05}, {175.75, -45.6}, {191.75, -52.4}, {207.9, -58.45},
    {224.15, -63.65}, {240.5, -67.9}, {257, -71.15}, {273.7, -73.25}, {290.55, -74}, {307.35, -73.35},
    {323.95, -71.55}, {340.4, -68.7}, {356.65, -65}, {372.8, -60.5}, {388.75, -55.25}, {404.65, -49.3},
    {420.4, -42.75}, {436.05, -35.6}, {451.6, -27.85}, {467.05, -19.55}, {482.4, -10.6}, {497.6, -0.95},
}};
// One entry is used per frame, so the table's length of 66 is also the duration of the crossing.
// Offsets count from the token's x and y at the start; the last, (344, 0), has to agree with the
// end cell, or the picture jumps when the token is moved there.
const std::array<Wool::Offset, 66> Wool::BRIDGE_PATH = {{
    {4, 0}, {8, 0}, {12, 0}, {16, 0}, {20, 0}, {24, 0}, {28, 0}, {32, 0}, {36, 0}, {40, -4.4}, {43.3, -8.9},
    {47.3, -13.3}, {52.4, -17.7}, {57.6, -20.3}, {62.8, -23}, {68, -25.5}, {73, -28.2}, {79, -30.6},
    {85, -33}, {90.8, -35.5}, {98.7, -38}, {102.7, -39.4}, {108.7, -40.8}, {114.7, -42.2}, {120.7, -43.5},
    {128, -44}, {135, -43.3}, {142.4, -44.7}, {149.7, -45}, {156.7, -45}, {163.7, -45}, {170.6, -45},
    {177.6, -45}, {185, -44.5}, {192, -44}, {199.3, -43.5}, {206.6, -43}, {212.5, -42}, {218, -41},
    {224, -40}, {230, -39}, {236.5, -37}, {242, -35}, {249, -33}, {255.5, -31.5}, {260, -28.5}, {264.5, -26},
    {269, -23}, {273.5, -20.5}, {278.5, -15.5}, {283.5, -10}, {288, -5}, {292, 0}, {296, 0}, {300, 0},
    {304, 0}, {308, 0}, {312, 0}, {316, 0}, {320, 0}, {324, 0}, {328, 0}, {332, 0}, {336, 0}, {340, 0},
    {344, 0},
}};
// clang-format on

Wool::Wool(FieldManager& manager, Map* map) : MovingFieldObject(manager, FieldObject::WOOL, map) {
    moveFrame = MOVE_FRAME;
}

Wool::~Wool() = default;

Pose Wool::poseWord(std::string_view text) {
    for (Pose word : {POSE_NONE, POSE_STOP, POSE_STAY, POSE_WALK, POSE_WALK_ACT, POSE_SHOW, POSE_HIDE}) {
        if (word == text) return word;
    }
    // A word outside the list does not stop a restore; the token just walks.
    platform::Log::write("Wool: unknown pose \"" + std::string(text) + "\" read as " +
                         std::string(POSE_WALK.word()));
    return POSE_WALK;
}

void Wool::initialize(uint32_t sheepNo, std::string_view productType, bool isFinishedProduct) {
    isReusable = false;
    this->sheepNo = sheepNo;
    this->productType = productType;
    this->isFinishedProduct = isFinishedProduct;
    // -1 marks a token that no workshop has processed, and sales relies on it.
    processedFactoryNo = processedFactoryLevel = processedFactoryGrade = -1;
    pose = POSE_WALK;
    targetMap = nullptr;
    nextMap = nullptr;
    direction = DIRECTION::RIGHT;
    factoryNo = Codes::NONE_LOCATION;
    moveFrame = MOVE_FRAME;
    currentMoveFrame = 0;
    if (mcObj) mcObj->initialize(*this);
    changeProduct(productType, isFinishedProduct);
    refreshPose();
}

void Wool::initFromWoolData(const WoolData& data) {
    // Has to come first, as it clears the target, the pose and the three processed numbers that
    // are restored below.
    initialize(data.sheepNo, data.productType, data.isFinishedProduct);
    pose = poseWord(data.pose);
    direction = DIRECTION::canonical(data.direction);
    map = manager.getMapFrom(static_cast<int32_t>(data.posV), static_cast<int32_t>(data.posH));
    if (map) {
        x = map->point.x;
        y = map->point.y;
    }
    // A row of -1 alone means no target, matching what toWoolDataArray writes.
    if (data.tgtV != -1) targetMap = manager.getMapFrom(data.tgtV, data.tgtH);
    processedFactoryNo = data.processedFactoryNo;
    processedFactoryLevel = data.processedFactoryLevel;
    processedFactoryGrade = data.processedFactoryGrade;
}

system::SaveList Wool::toWoolDataArray() const {
    // In mid-step the token is registered on the cell it steps onto: that cell's arrival is the one
    // still to come.
    const Map* tile = registeredMap();
    WoolData record(isReusable, sheepNo, productType, isFinishedProduct, std::string(pose.word()),
                    std::string(direction), static_cast<uint32_t>(tile ? tile->position.v : 0),
                    static_cast<uint32_t>(tile ? tile->position.h : 0),
                    targetMap ? targetMap->position.v : -1, targetMap ? targetMap->position.h : -1,
                    factoryNo);
    record.processedFactoryNo = processedFactoryNo;
    record.processedFactoryLevel = processedFactoryLevel;
    record.processedFactoryGrade = processedFactoryGrade;
    return record.toArray();
}

void Wool::playLoop(bool draw) {
    if (mcObj) {
        // Set before update, so during a jump or crossing the offset position from advanceAction
        // is the last one given in the frame.
        mcObj->setPosition(x, y);
        mcObj->playLoop(draw);
    }
    update();
}

void Wool::advanceAction() {
    const Offset& offset = jumping ? TRAMPOLINE_PATH[actionMoveFrame] : BRIDGE_PATH[actionMoveFrame];
    // x and y keep the starting point for the whole action; only the picture follows the path, and
    // the token changes cells at the end.
    if (mcObj) mcObj->setPosition(x + offset.x, y + offset.y);
    ++actionMoveFrame;
    const auto frames = static_cast<uint32_t>(jumping ? TRAMPOLINE_PATH.size() : BRIDGE_PATH.size());
    // On the trampoline, index 37 is shown, becomes 38 and equals the table size, so the landing
    // falls in the 38th frame. walk then orders a pose that update adopts in the same call.
    if (actionMoveFrame < frames) return;
    actionMoveFrame = 0;
    jumping = crossing = false;
    Map* destination = actionMap;
    actionMap = nullptr;
    // A step chosen before the action belongs to the old cell and must not be resumed from the new
    // one.
    nextMap = nullptr;
    if (destination) moveMap(*destination);
    walk();
}

void Wool::update() {
    if (jumping || crossing) advanceAction();
    if (nextPose != POSE_NONE) {
        pose = nextPose;
        nextPose = POSE_NONE;
    }
    if (pose == POSE_NONE) return;
    // These poses hold the token where it is: it neither steps nor decides until another pose is
    // ordered.
    if (pose == POSE_STOP || pose == POSE_WALK_ACT || pose == POSE_HIDE) {
        refreshPose();
        return;
    }
    if (moveToNextPosition()) {
        if (mcObj) mcObj->play();
        return;
    }
    // The arrival hook may have taken the token in or pooled it.
    if (pose == POSE_NONE || nextPose == POSE_HIDE || isReusable) return;
    decide();
}

void Wool::decide() {
    previousDirection = direction;
    if (turnToForceDirection()) {
        // A forced heading beats both mark and target. If its cell is blocked, the token waits
        // instead of looking for a way round.
        Map* ahead = aheadMap();
        if (ahead && isMovablePosition(*ahead)) {
            arm(ahead);
            pose = POSE_WALK;
        } else {
            pose = POSE_STAY;
        }
        refreshPose();
        return;
    }
    pose = POSE_WALK;
    // The cell's own mark comes before the target, so a marked cell can steer a token away from
    // where it is bound.
    const std::string_view mark = getMappedDirection(*map);
    if (mark != DIRECTION::NONE) {
        direction = mark;
    } else if (targetMap) {
        direction = directionToTarget();
    }
    if (Map* ahead = canMoveDirection(direction)) {
        arm(ahead);
        refreshPose();
        return;
    }
    // When the wished way is closed, the token carries on in the heading it arrived with.
    if (Map* back = canMoveDirection(previousDirection)) {
        direction = previousDirection;
        arm(back);
        refreshPose();
        return;
    }
    const std::string_view wayBack = DIRECTION::reverse(previousDirection);
    if (Map* any = findMovableDirectionMap(std::span<const std::string_view>(&wayBack, 1))) {
        arm(any);
        refreshPose();
        return;
    }
    // update does not return early for POSE_STAY, so a token that is boxed in can try again in
    // later frames.
    pose = POSE_STAY;
    refreshPose();
}

std::string_view Wool::directionToTarget() const {
    const Position& here = map->position;
    const Position& there = targetMap->position;
    auto open = [this](int32_t v, int32_t h, uint32_t against) {
        const Map* tile = manager.getMapFrom(v, h);
        return tile && !tile->contains(FieldObject::WALL | against);
    };
    // Rows come before columns, and only moves that shorten the distance are tried. From (5, 5) to
    // (3, 8) the answer is UP if (4, 5) is open, else RIGHT if (5, 6) is, else the present
    // heading.
    if (there.v < here.v && open(here.v - 1, here.h, FieldObject::DOWN_ONLY)) return DIRECTION::UP;
    if (there.v > here.v && open(here.v + 1, here.h, FieldObject::UP_ONLY)) return DIRECTION::DOWN;
    if (there.h > here.h && open(here.v, here.h + 1, FieldObject::LEFT_ONLY)) return DIRECTION::RIGHT;
    if (there.h < here.h && open(here.v, here.h - 1, FieldObject::RIGHT_ONLY)) return DIRECTION::LEFT;
    return direction;
}

void Wool::arm(Map* next) {
    setNextPosition(*next);
}

void Wool::sendPose() {
    // Recorded even without a view; setView clears both, so a new view does not count as already
    // told.
    sentPose = pose;
    sentDirection = direction;
    if (mcObj) mcObj->update(direction, pose);
}

void Wool::changeProduct(std::string_view productType, bool isFinished) {
    this->productType = productType;
    isFinishedProduct = isFinished;
    if (mcObj) mcObj->changeProduct(productType, isFinished);
}

void Wool::processed(uint32_t factoryNo, uint32_t level, uint32_t grade) {
    processedFactoryNo = static_cast<int32_t>(factoryNo);
    processedFactoryLevel = static_cast<int32_t>(level);
    processedFactoryGrade = static_cast<int32_t>(grade);
}

void Wool::show() {
    nextPose = POSE_WALK;
}

void Wool::walk() {
    nextPose = POSE_WALK;
}

void Wool::hide() {
    // Takes effect in the next update, while the target and the step under way are dropped at
    // once, so a later walk starts with a fresh decision.
    nextPose = POSE_HIDE;
    targetMap = nullptr;
    nextMap = nullptr;
    currentMoveFrame = 0;
}

void Wool::jumpTrampoline(Map* landingMap) {
    actionMap = landingMap;
    // POSE_STOP keeps update from stepping while advanceAction plays the path. With a null landing
    // cell the token walks on from where it took off.
    nextPose = POSE_STOP;
    jumping = true;
    actionMoveFrame = 0;
}

void Wool::crossBridge(Map* endMap) {
    actionMap = endMap;
    nextPose = POSE_WALK_ACT;
    crossing = true;
    actionMoveFrame = 0;
}

void Wool::unused() {
    isReusable = true;
    // Cleared directly instead of through nextPose, so a pose ordered earlier cannot set the
    // pooled token walking; initialize brings it back into use.
    pose = POSE_NONE;
    nextPose = POSE_NONE;
    targetMap = nullptr;
    nextMap = nullptr;
    currentMoveFrame = 0;
}

double Wool::sales(const Pro& pro) const {
    int32_t workshop = processedFactoryNo;
    // The processed numbers count only if the product is one a workshop makes; otherwise -1
    // selects the unprocessed price.
    if (workshop != -1 && !isWorkshopProduct(productType)) {
        platform::Log::write("Wool " + name + ": product \"" + productType +
                             "\" is made by no workshop; sold at the unprocessed price");
        workshop = -1;
    }
    const double price = pro.calcWoolSales(sheepNo, workshop, processedFactoryLevel, processedFactoryGrade);
    // NaN and infinity both mean that no price was found, and the caller then gets a plain 0.
    if (std::isfinite(price)) return price;
    platform::Log::write("Wool " + name + ": no price for kind " + std::to_string(sheepNo) + "; sold for 0");
    return 0;
}

void Wool::showSales(double amount) {
    if (mcObj) mcObj->showSales(amount);
}

void Wool::hideSales() {
    if (mcObj) mcObj->hideSales();
}

void Wool::refreshObj() {
    if (!mcObj) return;
    mcObj->changeProduct(productType, isFinishedProduct);
    refreshPose();
}

bool Wool::isMovablePosition(const Map& tile) const {
    return !tile.contains(FieldObject::WALL);
}

void Wool::moveFinished() {
    // The base goes first to complete the step, since map must be the cell just reached when
    // arrived is called on it.
    MovingFieldObject::moveFinished();
    map->arrived(this);
}

void Wool::setView(std::shared_ptr<IFWoolView> view) {
    mcObj = std::move(view);
    sentPose = POSE_NONE;
    sentDirection = DIRECTION::NONE;
}

std::shared_ptr<IFWoolView> Wool::takeView() {
    // Moving the member out leaves mcObj null, so the token carries on undrawn.
    return std::move(mcObj);
}

}  // namespace tovinka::data
