/*
 * Assembles the farm's root clip from its art and serves the field model as its view. The
 * constructor builds the children, picks them out by name and class and settles which of them take
 * taps. Later calls put sprites on the named layers, while stones, unlock buttons and the overlay
 * become direct children. The art classes have to be bound before construction, or the typed
 * lookups find no match, and setup must come before stone views or the overlay are asked for.
 */
#include "scenes/MainGame/Field/Field.h"

#include "data/FieldManager.h"
#include "data/IFMapUnlockButton.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "scenes/MainGame/Field/AmagoiWoolButton.h"
#include "scenes/MainGame/Field/AreaBack.h"
#include "scenes/MainGame/Field/AreaFront.h"
#include "scenes/MainGame/Field/Decoration.h"
#include "scenes/MainGame/Field/FactoryAreaBack.h"
#include "scenes/MainGame/Field/FactoryAreaFront.h"
#include "scenes/MainGame/Field/FieldDebugLayer.h"
#include "scenes/MainGame/Field/FieldSpriteFactory.h"
#include "scenes/MainGame/Field/GoldenSheepButton.h"
#include "scenes/MainGame/Field/RainbowStone.h"
#include "scenes/MainGame/Field/TapSwitch.h"

namespace tovinka::scenes::MainGame::Field {

namespace {

// Index 0 to 4 stands for area 1 to 5, so both lists must keep the same order.
constexpr const char* kBackNames[] = {"firstAreaBack", "trainAreaBack", "miningAreaBack", "boatAreaBack",
                                      "airshipAreaBack"};
constexpr const char* kFrontNames[] = {"firstAreaFront", "trainAreaFront", "miningAreaFront", "boatAreaFront",
                                       "airshipAreaFront"};

// An absent child and one of another class end alike: the cast gives null and a line is logged.
// The members filled from here can therefore be null, and their users have to check.
template <typename T>
std::shared_ptr<T> childAs(platform::MovieClip& owner, const char* name) {
    auto child = std::dynamic_pointer_cast<T>(owner.getChildByName(name));
    if (!child) platform::Log::write(std::string("Field: the art has no \"") + name + "\" of its class");
    return child;
}

}  // namespace

Field::Field() {
    setName("field");
    platform::ArtLibrary::instance().buildInto(*this, "Field");
    tapLayer = layer("tapLayer");
    grassLayer = layer("grassLayer");
    sheepLayer = layer("sheepLayer");
    sheepBleatLayer = layer("sheepBleatLayer");
    horizontalLineMark = layer("horizontalLineMark");
    amagoiWoolButton = childAs<AmagoiWoolButton>(*this, "amagoiWoolButton");
    goldenSheepButton = childAs<GoldenSheepButton>(*this, "goldenSheepButton");
    decoration = childAs<Decoration>(*this, "decoration");
    for (uint32_t i = 0; i < AREA_COUNT; ++i) {
        areaBacks[i] = childAs<AreaBack>(*this, kBackNames[i]);
        areaFronts[i] = childAs<AreaFront>(*this, kFrontNames[i]);
    }
    factoryAreaBackClip = childAs<FactoryAreaBack>(*this, "factoryAreaBack");
    factoryAreaFrontClip = childAs<FactoryAreaFront>(*this, "factoryAreaFront");

    hideObject(tapLayer.get());
    for (const auto& holder : {sheepLayer, sheepBleatLayer, grassLayer}) {
        if (holder) hideObject(holder->getChildByName("shape").get());
    }
    // The roads are ground: a tap on them reaches the tap layer below.
    TapSwitch::off(getChildByName("roads").get());
    TapSwitch::off(sheepBleatLayer.get());
    TapSwitch::off(grassLayer.get());
    if (sheepLayer) {
        // Only the layer's own mouse flag and its shape are switched off here; the layer is not
        // passed to TapSwitch::off as the bleat and grass layers are.
        sheepLayer->setMouseEnabled(false);
        TapSwitch::off(sheepLayer->getChildByName("shape").get());
    }
    if (amagoiWoolButton) amagoiWoolButton->setMouseChildren(false);
    if (goldenSheepButton) goldenSheepButton->setMouseChildren(false);
    if (decoration) decoration->initialize();
    // Stones are made on request and stay out of this bag; removeRainbowStoneViews disposes them.
    for (uint32_t i = 0; i < AREA_COUNT; ++i) addToDisposeBag({areaBacks[i], areaFronts[i]});
    addToDisposeBag({factoryAreaBackClip, factoryAreaFrontClip, decoration});
}

// Defined here because destroying the unique_ptr to FieldDebugLayer needs the complete type, which
// the header only declares.
Field::~Field() = default;

std::shared_ptr<platform::MovieClip> Field::layer(const char* name) {
    return childAs<platform::MovieClip>(*this, name);
}

void Field::setup(const FieldSpriteFactory* spriteFactory, data::FieldManager* fieldTiles) {
    sprites = spriteFactory;
    tiles = fieldTiles;
}

data::IFAreaClip* Field::areaFront(uint32_t areaNo) {
    // Area numbers start at 1, so 0 and 6 give null and 5 reads index 4. The result is also null
    // when the art lacked that clip.
    return areaNo >= 1 && areaNo <= AREA_COUNT ? areaFronts[areaNo - 1].get() : nullptr;
}

data::IFAreaClip* Field::areaBack(uint32_t areaNo) {
    return areaNo >= 1 && areaNo <= AREA_COUNT ? areaBacks[areaNo - 1].get() : nullptr;
}

data::IFFactoryAreaClip* Field::factoryAreaFront() {
    return factoryAreaFrontClip.get();
}

data::IFFactoryAreaClip* Field::factoryAreaBack() {
    return factoryAreaBackClip.get();
}

template <typename View>
void Field::addTo(platform::MovieClip* target, View& view) {
    auto sprite = FieldSpriteFactory::displayObjectOf(view);
    if (target && sprite) target->addChild(sprite);
}

template <typename View>
void Field::removeFrom(platform::MovieClip* target, View& view) {
    auto sprite = FieldSpriteFactory::displayObjectOf(view);
    // A sprite on another layer, or on none, is left alone, so a repeated removal does nothing.
    if (target && sprite && sprite->parent() == target) target->removeChild(sprite.get());
}

void Field::addToSheepLayer(data::IFSheepView& view) {
    addTo(sheepLayer.get(), view);
}

void Field::removeFromSheepLayer(data::IFSheepView& view) {
    removeFrom(sheepLayer.get(), view);
}

void Field::addToSheepLayer(data::IFWoolView& view) {
    addTo(sheepLayer.get(), view);
}

void Field::removeFromSheepLayer(data::IFWoolView& view) {
    removeFrom(sheepLayer.get(), view);
}

void Field::addToGrassLayer(data::IFGrassView& view) {
    addTo(grassLayer.get(), view);
}

void Field::removeFromGrassLayer(data::IFGrassView& view) {
    removeFrom(grassLayer.get(), view);
}

void Field::addUnlockButton(data::IFMapUnlockButton& button) {
    auto* object = dynamic_cast<platform::DisplayObject*>(&button);
    if (!object) {
        platform::Log::write("Field: an unlock button that is no display object is not shown");
        return;
    }
    // Null while the overlay is off, in which case the button simply goes on top.
    platform::DisplayObject* overlay = debugLayer_ ? debugLayer_->bottom() : nullptr;
    if (overlay && overlay->parent() == this) {
        // Taking the grid holder's index pushes the overlay up by one: with the grid at 9, the
        // button lands at 9 and the grid at 10.
        addChildAt(object->shared_from_this(), getChildIndex(overlay));
    } else {
        addChild(object->shared_from_this());
    }
}

void Field::removeUnlockButton(data::IFMapUnlockButton& button) {
    auto* object = dynamic_cast<platform::DisplayObject*>(&button);
    if (object && object->parent() == this) removeChild(object);
}

data::IFRainbowStoneView* Field::rainbowStoneView(uint32_t areaNo, uint32_t placeId) {
    if (areaNo < 1 || areaNo > AREA_COUNT) return nullptr;
    // An existing view is returned first, so asking again for a pair neither makes a second stone
    // nor changes the stacking.
    for (const auto& stone : stones) {
        if (stone->areaNo == areaNo && stone->id == placeId) return stone.get();
    }
    if (!sprites) {
        platform::Log::write("Field: no sprite factory; no stone views");
        return nullptr;
    }
    stones.push_back(sprites->createRainbowStone(areaNo, placeId, 0, 0));
    addChild(stones.back());
    return stones.back().get();
}

void Field::removeRainbowStoneViews() {
    // Each stone is detached, then disposed, and the field's references go last. Pointers handed
    // out by rainbowStoneView must not be used after this; a later request makes a new view.
    for (const auto& stone : stones) {
        if (stone->parent() == this) removeChild(stone.get());
        stone->dispose();
    }
    stones.clear();
}

void Field::updateDecoration() {
    if (decoration) decoration->update();
}

void Field::playLoop() {
    if (decoration) decoration->playLoop();
    if (debugLayer_) debugLayer_->refreshStep();
}

void Field::debug_enableDebugLayer() {
    if (!tiles || !sheepLayer) {
        platform::Log::write("Field: no tiles or sheep layer; no overlay");
        return;
    }
    // Made once and kept when switched off, so its cached text pictures serve the next time.
    if (!debugLayer_) debugLayer_ = std::make_unique<FieldDebugLayer>(*this, *sheepLayer, *tiles);
    debugLayer_->enable();
}

void Field::debug_disableDebugLayer() {
    if (debugLayer_) debugLayer_->disable();
}

void Field::dispose() {
    // The overlay goes first because its destructor takes its holders off this field. It and the
    // stones are outside the dispose bag, so both are cleared before the base class does its part.
    debugLayer_.reset();
    removeRainbowStoneViews();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::MainGame::Field
