/*
 * Turns product, pose and direction into a set of animation layers and shows it on six pairs of
 * holder sprite and bitmap. The state setters end in refresh, which asks choose for a set and
 * hands a usable one to setup; otherwise the present look stays. Counting and drawing are
 * separate: playLoop only counts frames, and settleChildren later works out where each layer has
 * got to and calls draw. After dispose, the setters and playLoop return at once.
 */
#include "scenes/MainGame/Field/WoolObject.h"

#include <algorithm>
#include <utility>

#include "data/AnimationDataMaster.h"
#include "data/Master/SheepMaster.h"
#include "data/Wool.h"
#include "lib/BitmapDataMaster.h"
#include "platform/core/Log.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::MainGame::Field {

namespace {

// Every layer has an entry with a picture to centre on, and there are at most six layers.
bool usable(const data::AnimationLayerSetPtr& set) {
    // setup and settleChildren rely on this test: the layer arrays have six slots, the first
    // picture found in a layer is dereferenced unchecked, and a layer's length is used as a
    // divisor.
    if (!set || set->empty() || set->size() > WoolObject::layerNum) return false;
    return std::all_of(set->begin(), set->end(), [](const data::AnimationFrameListPtr& layer) {
        return layer && std::any_of(layer->begin(), layer->end(),
                                    [](const data::AnimationData& entry) { return entry.bitmapData != nullptr; });
    });
}

bool vertical(std::string_view direction) { return direction == "up" || direction == "down"; }

// T is deduced apart from DisplayObject because a member pointer has the type of the class that
// declares the member, which may be a base.
template <typename T>
void setIfChanged(platform::DisplayObject& object, double (platform::DisplayObject::*get)() const,
                  void (T::*set)(double), double value) {
    if ((object.*get)() != value) (object.*set)(value);
}

}  // namespace

WoolObject::WoolObject(const FieldSpriteMasters& masters) : masters(masters) {
    takeKindLooks(1);
    for (size_t i = 0; i < layerNum; ++i) {
        // The bitmap is offset inside its holder so that the picture's centre lies on the holder's
        // origin. draw can then scale and rotate the holder alone, and the picture turns about its
        // centre.
        sprites[i] = std::make_shared<platform::Sprite>();
        bitmaps[i] = std::make_shared<platform::Bitmap>(nullptr, true);
        sprites[i]->addChild(bitmaps[i]);
        addChild(sprites[i]);
    }
    salesSprite = std::make_shared<platform::Sprite>();
    salesSprite->setY(SALES_Y);
    addChild(salesSprite);
}

bool WoolObject::takeKindLooks(uint32_t sheepNo) {
    const std::string& kindVariety = masters.sheep.variety(sheepNo);
    const std::string& kindColor = masters.sheep.baseColor(sheepNo);
    // Both looks are taken or neither, so a kind with only one of them cannot mix with the
    // previous kind's other look.
    if (kindVariety.empty() || kindColor.empty()) {
        platform::Log::write("WoolObject: no looks for sheep kind " + std::to_string(sheepNo) +
                             "; the previous looks stay");
        return false;
    }
    variety = kindVariety;
    baseColor = kindColor;
    return true;
}

void WoolObject::initialize(const data::Wool& token) {
    if (disposed) return;
    // Kept only to print the address in playLoop's error line. The finished flag is not taken from
    // the token; changeProduct sets it.
    woolData = &token;
    takeKindLooks(token.sheepNo);
    productType = token.productType;
    pose = token.pose;
    direction = token.direction;
    refresh();
}

void WoolObject::update(std::string_view newDirection, std::string_view newPose) {
    if (disposed) return;
    direction = newDirection;
    pose = newPose;
    refresh();
}

void WoolObject::update(std::string_view newDirection, std::string_view newPose, std::string_view product) {
    if (disposed) return;
    // Set before the shorter overload runs, so its single refresh sees all three values together.
    productType = product;
    update(newDirection, newPose);
}

void WoolObject::changeProduct(std::string_view product, bool isFinished) {
    if (disposed) return;
    productType = product;
    isFinishedProduct = isFinished;
    refresh();
}

void WoolObject::changePose(std::string_view newPose) {
    if (disposed) return;
    pose = newPose;
    refresh();
}

// Up and down use walkV whether finished or not; sideways, the finished flag picks walk2 over
// walk. A finished hat going right gets woolHatWalk2, and the same hat going up gets woolHatWalkV.
// Other poses except "hide" keep the present look.
WoolObject::Choice WoolObject::twoStage(const data::AnimationLayerSetPtr& walk,
                                        const data::AnimationLayerSetPtr& walk2,
                                        const data::AnimationLayerSetPtr& walkV,
                                        const data::AnimationLayerSetPtr& hide) const {
    if (pose == "stay" || pose == "walk") {
        return {Entry::Loop, vertical(direction) ? walkV : isFinishedProduct ? walk2 : walk};
    }
    if (pose == "hide") return {Entry::Once, hide};
    return {};
}

// Raw wool is looked up by variety and the ball by base colour; the other products have one look
// for all kinds. An empty Choice means Keep, so a known product in a pose it lacks, such as a ball
// in "walkAction", goes on with what it shows.
WoolObject::Choice WoolObject::choose() const {
    const data::AnimationDataMaster& a = masters.animations;
    const std::string& p = productType;
    if (p == "wool") {
        if (pose == "stay") return {Entry::Loop, a.woolStay(variety)};
        if (pose == "walk" || pose == "walkAction") return {Entry::Loop, a.woolWalk(variety)};
        if (pose == "hide") return {Entry::Once, a.woolHide(variety)};
        return {};
    }
    if (p == "ball") {
        if (pose == "stay") return {Entry::Loop, a.woolBallStay(baseColor)};
        if (pose == "walk") {
            if (direction == "up") return {Entry::Loop, a.woolBallWalkVerticalUp(baseColor)};
            if (direction == "down") return {Entry::Loop, a.woolBallWalkVerticalDown(baseColor)};
            return {Entry::Loop, a.woolBallWalk(baseColor)};
        }
        if (pose == "show") return {Entry::Once, a.woolBallShow(baseColor)};
        if (pose == "hide") return {Entry::Once, a.woolBallHide(baseColor)};
        return {};
    }
    // Addresses are taken here, so these getters must return references and not temporaries.
    const data::AnimationLayerSetPtr* single = p == "socks"     ? &a.woolSocksWalk()
                                               : p == "gloves"  ? &a.woolGlovesWalk()
                                               : p == "muffler" ? &a.woolMufflerWalk()
                                               : p == "sweater" ? &a.woolSweaterWalk()
                                                                : nullptr;
    if (single) {
        // Socks go on walking when they are hidden; the other three keep what they show.
        if (pose == "stay" || pose == "walk" || (pose == "hide" && p == "socks")) return {Entry::Loop, *single};
        return {};
    }
    if (p == "hat") return twoStage(a.woolHatWalk(), a.woolHatWalk2(), a.woolHatWalkV(), a.woolHatHide());
    if (p == "cardigan") {
        return twoStage(a.woolCardiganWalk(), a.woolCardiganWalk2(), a.woolCardiganWalkV(), a.woolCardiganHide());
    }
    if (p == "tie") return twoStage(a.woolTieWalk(), a.woolTieWalk2(), a.woolTieWalkV(), a.woolTieHide());
    if (p == "bag") return twoStage(a.woolBagWalk(), a.woolBagWalk2(), a.woolBagWalkV(), a.woolBagHide());
    if (p == "coat") return twoStage(a.woolCoatWalk(), a.woolCoatWalk2(), a.woolCoatWalkV(), a.woolCoatHide());
    return {Entry::UnknownProduct, nullptr};
}

// A usable choice restarts its animation from the first frame even when nothing has changed, so
// calling this every frame would hold the token at the start.
void WoolObject::refresh() {
    if (disposed) return;
    Choice choice{Entry::UnknownProduct, nullptr};
    // Tested before the product, so "stop" works for an unknown product too.
    if (pose == "stop") {
        choice.entry = Entry::Stop;
    } else {
        choice = choose();
    }
    switch (choice.entry) {
        case Entry::Stop:
            stop();
            break;
        case Entry::Keep:
            break;
        case Entry::UnknownProduct:
            platform::Log::warning("<WARNING> WoolObject.refresh: unknown product \"" + productType + "\"");
            break;
        case Entry::Loop:
        case Entry::Once:
            if (!usable(choice.set)) {
                platform::Log::write("WoolObject.refresh: no usable animation for \"" + productType + "\" \"" +
                                     pose + "\" (variety \"" + variety + "\", colour \"" + baseColor +
                                     "\"); the shown look stays");
                break;
            }
            setup(std::move(choice.set),
                  choice.entry == Entry::Once ? std::function<void()>([this] { stop(); }) : nullptr);
            break;
    }
    // Runs for every outcome above, so a turn to the left flips the token even when its animation
    // is kept or stopped.
    const double mirror = direction == "left" ? -1 : 1;
    if (scaleX() != mirror) setScaleX(mirror);
}

void WoolObject::setup(data::AnimationLayerSetPtr set, std::function<void()> callback) {
    bitmapDataSet = std::move(set);
    endOfFrameCallback = std::move(callback);
    currentFrame = 0;
    maxFrame = 0;
    animation = true;
    // Every shown property of the new layers is set again, so frames of the old look need no showing.
    unshownFrames = 0;
    for (size_t i = 0; i < layerNum; ++i) {
        indexes[i] = 0;
        if (i < bitmapDataSet->size()) {
            const data::AnimationFrameList& layer = *(*bitmapDataSet)[i];
            // The first picture sets the centring for the whole layer: one of 40 by 30 puts the
            // bitmap at -20, -15, and later pictures of other sizes keep that offset.
            const auto first = std::find_if(layer.begin(), layer.end(),
                                            [](const data::AnimationData& e) { return e.bitmapData != nullptr; });
            bitmaps[i]->setX(-first->bitmapData->width() / 2.0);
            bitmaps[i]->setY(-first->bitmapData->height() / 2.0);
            if (!sprites[i]->contains(bitmaps[i])) sprites[i]->addChild(bitmaps[i]);
            // The longest layer sets the length of the run: with layers of 4 and 6 entries
            // maxFrame is 6, and the shorter layer starts over on the fifth frame.
            maxFrame = std::max(maxFrame, static_cast<uint32_t>(layer.size()));
        } else if (sprites[i]->numChildren() > 0) {
            sprites[i]->removeChildren();
            bitmaps[i]->setBitmapData(nullptr);
            // Forgotten along with the bitmap's data, so draw sets the picture again if a later
            // set uses this layer and starts with the same one.
            shownPictures[i].reset();
        }
    }
    // Counts the first frame at once, which needs animation set above. A one-shot of a single
    // frame wraps and stops inside this call, yet its frame still waits to be shown.
    playLoop(true);
}

void WoolObject::playLoop(bool updateBitmap) {
    if (disposed || !animation) return;
    // Reached when play is called before any refresh has taken a set.
    if (!bitmapDataSet) {
        platform::Log::error("<ERROR> WoolObject.playLoop: playing without an animation (token " +
                             std::to_string(reinterpret_cast<uintptr_t>(woolData)) + ", product \"" +
                             productType + "\", finished " + (isFinishedProduct ? "true" : "false") +
                             "); stopped");
        animation = false;
        return;
    }
    // Without the flag only the overall counter moves on; the layers stay at their entries and
    // fall behind it.
    if (updateBitmap) {
        ++unshownFrames;
        leaveChildrenUnsettled();
    }
    if (++currentFrame < maxFrame) return;
    currentFrame = 0;
    // The callback may be the one-shot's stop; a copy keeps it alive while it runs.
    if (endOfFrameCallback) {
        auto callback = endOfFrameCallback;
        callback();
    }
}

void WoolObject::settleChildren() {
    if (unshownFrames == 0 || !bitmapDataSet) return;
    // Each layer steps through its own entries once a frame: skip to the last frame's entry and show it.
    const uint64_t skipped = unshownFrames - 1;
    unshownFrames = 0;
    for (size_t i = 0; i < bitmapDataSet->size(); ++i) {
        const uint64_t length = (*bitmapDataSet)[i]->size();
        indexes[i] = static_cast<uint32_t>((indexes[i] + skipped % length) % length);
    }
    draw();
}

void WoolObject::draw() {
    const size_t layers = bitmapDataSet->size();
    for (size_t i = 0; i < layers; ++i) {
        const data::AnimationFrameList& layer = *(*bitmapDataSet)[i];
        const data::AnimationData& entry = layer[indexes[i]];
        if (entry.bitmapData != shownPictures[i]) {
            shownPictures[i] = entry.bitmapData;
            bitmaps[i]->setBitmapData(entry.bitmapData ? entry.bitmapData->bitmapData() : nullptr);
        }
        platform::Sprite& holder = *sprites[i];
        holder.setX(entry.x);
        holder.setY(entry.y);
        setIfChanged(holder, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, entry.scaleX);
        setIfChanged(holder, &platform::DisplayObject::scaleY, &platform::DisplayObject::setScaleY, entry.scaleY);
        setIfChanged(holder, &platform::DisplayObject::rotation, &platform::DisplayObject::setRotation,
                     entry.rotation);
        setIfChanged(holder, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, entry.alpha);
        // After a draw the index names the entry to show next, not the one on screen; layerIndex
        // reports that value.
        if (++indexes[i] >= layer.size()) indexes[i] = 0;
    }
}

void WoolObject::play() {
    if (disposed) return;
    // A one-shot that ran out has its counter back at 0 and keeps its callback, so playing again
    // runs it once more and stops at the end.
    animation = true;
}

void WoolObject::stop() {
    animation = false;
}

void WoolObject::showSales(double sales) {
    if (disposed) return;
    const lib::PicturePtr& coin = masters.bitmaps.coinImage;
    double coinHeight = 0;
    if (coin) {
        auto bitmap = std::make_shared<platform::Bitmap>(coin->bitmapData(), true);
        bitmap->setX(-coin->width() / 2.0);
        salesSprite->addChild(bitmap);
        coinHeight = coin->height();
    }
    auto amount = std::make_shared<platform::Bitmap>(
        masters.bitmaps.convertStrToBitmapData(utilities::MoneyUtils::convertToOriginalUnitFormat(sales)), true);
    if (amount->bitmapData()) amount->setX(-amount->bitmapData()->width() / 2.0);
    // The amount overlaps the coin's lower edge by 3: under a coin 30 high it sits at 27, and
    // without a coin at -3.
    amount->setY(coinHeight - 3);
    salesSprite->addChild(amount);
}

void WoolObject::hideSales() {
    if (disposed) return;
    salesSprite->removeChildren();
}

void WoolObject::setPosition(double px, double py) {
    if (disposed) return;
    setX(px);
    setY(py);
}

void WoolObject::dispose() {
    if (disposed) return;
    disposed = true;
    animation = false;
    endOfFrameCallback = nullptr;
    woolData = nullptr;
    bitmapDataSet.reset();
    // With no frames waiting and no set, a later settleChildren returns early. The layer sprites
    // and bitmaps themselves are kept, so the accessors still have objects to return.
    unshownFrames = 0;
    for (auto& picture : shownPictures) picture.reset();
    common::SpriteCommon::dispose();
}

}  // namespace tovinka::scenes::MainGame::Field
