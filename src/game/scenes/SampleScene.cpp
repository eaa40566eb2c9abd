/*
 * Sets up a small test stage: two self-running sprites, a mask drawing and guide lines are created
 * in the constructor, and play_loop steps the two sprites. Key presses and clicks come straight
 * from the stage rather than through the click manager, so this scene holds the listener ids
 * itself and must hand them back in dispose. Named children of the art are optional here, and each
 * use checks for a missing one.
 */
#include "scenes/SampleScene.h"

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/BleatEffect1.h"
#include "scenes/MainGame/Field/GrassObject.h"
#include "system/AdManager.h"
#include "system/SaveValue.h"
#include "utilities/DrawUtils.h"

namespace tovinka::scenes {

using system::SaveValue;

namespace {

// The middle of the 640 by 1120 area that the guide lines cross.
constexpr double CENTRE_X = 320, CENTRE_Y = 560;
constexpr double SECTOR_RADIUS = 20, SECTOR_START = -90;

void log(const std::string& text) {
    platform::Log::write("SampleScene" + text);
}

}  // namespace

SampleScene::SampleScene(const common::Services& services) : BaseScene(services) {
    log(".constructor()");
    log(this->stage() ? "not null" : "stage is null");
    platform::ArtLibrary::instance().buildInto(*this, "SampleScene");
    services.ads.setHouchiOn(false);
    services.ads.setChudanFukkiOn(false);
    aButton = getChildAs<platform::MovieClip>("aButton");
    bButton = getChildAs<platform::MovieClip>("bButton");
    clock = getChildAs<platform::MovieClip>("clock");
    // A plain pointer, null if the child is missing or is no text field; the display tree owns the
    // object.
    debugText = dynamic_cast<platform::TextField*>(getChildByName("debugText").get());
    for (const auto& button : {aButton, bButton}) {
        // The label lies on top of the button, so it is kept from becoming the mouse target in the
        // button's place.
        if (auto label = button ? button->getChildByName("keyLabel") : nullptr) label->setMouseEnabled(false);
    }
    if (debugText) debugText->setMouseEnabled(false);
    // The id is kept because the handler captures this: dispose needs it to unhook the handler
    // from a stage the scene does not own. The cast in the handler relies on KEY_DOWN carrying a
    // KeyboardEvent.
    keyListener = services.stage.addEventListener(
        platform::KeyboardEvent::KEY_DOWN,
        [this](platform::Event& e) { onKey(static_cast<platform::KeyboardEvent&>(e).keyCode()); });
    clickListener = services.stage.addEventListener(platform::MouseEvent::CLICK,
                                                    [this](platform::Event& e) { onClick(e); });
    effect = std::make_shared<Common::BleatEffect1>(services.animations);
    effect->setX(CENTRE_X);
    effect->setY(CENTRE_Y);
    addChild(effect);
    grass = std::make_shared<MainGame::Field::GrassObject>(services.animations);
    grass->setX(CENTRE_X);
    grass->setY(300);
    addChild(grass);
    tmpSprite = std::make_shared<platform::Sprite>();
    tmpSprite->setX(CENTRE_X);
    tmpSprite->setY(CENTRE_Y);
    addChild(tmpSprite);
    // Without the clock, or without the mask inside it, the drawing is skipped.
    if (auto mask = clock ? clock->getChildAs<platform::Sprite>("ougiMask") : nullptr) {
        utilities::DrawUtils::ougiCircle(mask->graphics(), 0, 0, SECTOR_RADIUS, SECTOR_START, 360, 0xff0000);
        utilities::DrawUtils::ougiCircle(mask->graphics(), 0, 0, SECTOR_RADIUS, SECTOR_START, 0, 0xff0000);
    }
    // Added last, the guide lies above the other sprites added here, so its mouse input is off to
    // let clicks reach what is beneath.
    guide = std::make_shared<platform::Sprite>();
    guide->setMouseEnabled(false);
    guide->graphics().lineStyle(0.5, 0x0000ff, 0.5);
    guide->graphics().moveTo(CENTRE_X, 0);
    guide->graphics().lineTo(CENTRE_X, 1120);
    guide->graphics().moveTo(0, CENTRE_Y);
    guide->graphics().lineTo(640, CENTRE_Y);
    addChild(guide);
}

SampleScene::~SampleScene() = default;

// The base class's loop is deliberately not called, so a new animated child moves only if it is
// stepped here.
void SampleScene::play_loop(platform::Event&) {
    if (effect) effect->playLoop();
    if (grass) grass->playLoop();
}

void SampleScene::dispose() {
    // Both handlers hold this scene's pointer and must be gone before it is. The ids are then set
    // to 0, the value they have before registration.
    services->stage.removeEventListener(keyListener);
    services->stage.removeEventListener(clickListener);
    keyListener = clickListener = 0;
    if (effect) effect->dispose();
    if (grass) grass->dispose();
    BaseScene::dispose();
}

// The number comes first and a name follows only for the listed codes: 37 gives "37 ←", 65 gives
// just "65".
std::string SampleScene::keyText(uint32_t keyCode) {
    std::string text = std::to_string(keyCode);
    switch (keyCode) {
        case 17:
            return text + " ctrl";
        case 32:
            return text + " space";
        case 37:
            return text + " ←";
        case 38:
            return text + " ↑";
        case 39:
            return text + " →";
        case 40:
            return text + " ↓";
        default:
            return text;
    }
}

void SampleScene::onKey(uint32_t keyCode) {
    log(": key " + keyText(keyCode));
}

void SampleScene::onClick(platform::Event& event) {
    log(": click");
    const platform::DisplayObject* target = event.targetObject();
    // The target may be something nested inside a button, so the walk climbs through the parents
    // until it meets one of the two. A missing button is a null pointer and matches nothing, since
    // the loop ends before p is null.
    for (const platform::DisplayObject* p = target; p; p = p->parent()) {
        if (p == aButton.get()) return tapA();
        if (p == bButton.get()) return tapB();
    }
}

// Builds one text, logs it and returns the same text, without the log's prefix. Each child gets
// its own line, so a clip with an empty second slot has "i:1 null" there and the listing goes on.
std::string SampleScene::traceObjInfo(const platform::MovieClip& target) {
    std::string text = "frame: " + std::to_string(target.currentFrame());
    for (int i = 0; i < target.numChildren(); ++i) {
        const auto child = target.getChildAt(i);
        text += "\ni:" + std::to_string(i);
        if (!child) {
            text += " null";
            continue;
        }
        text += " " + child->name() + "," + SaveValue::numberText(child->x()) + "," +
                SaveValue::numberText(child->y()) + "," + SaveValue::numberText(child->rotation()) + "," +
                SaveValue::numberText(child->alpha());
    }
    log(": " + text);
    return text;
}

}  // namespace tovinka::scenes
