/*
 * Puts a zoomable clip under the draggable camera and lets two sets of map limits be tried on it.
 * Construction has two stages: the constructor builds the clips, and create then starts the
 * camera, which needs a shared pointer to the finished screen. After that, playLoop steps the
 * camera each frame, while pointer events on the content record a tap and make a sheep. The camera
 * is used unchecked outside dispose, so the screen has to come from create.
 */
#include "scenes/TestMC.h"

#include "common/ArtSlot.h"
#include "common/Services.h"
#include "data/GameManager.h"
#include "data/Sheep.h"
#include "lib/MyMultiDraggable.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "scenes/DummyObject.h"
#include "scenes/ZoomMC.h"
#include "system/MyClickManager.h"
#include "system/SaveValue.h"

namespace tovinka::scenes {

using system::SaveValue;

namespace {

constexpr uint32_t MOMENT_FRAMES = 15;
constexpr double FINAL_SIZE = 6850, FINAL_LIMIT_HEIGHT = 7754;

}  // namespace

TestMC::TestMC(const common::Services& services) : services(services) {
    platform::ArtLibrary::instance().buildInto(*this, "TestMC");
    mc = std::make_shared<ZoomMC>();
    // When the art has no slot of this name the content is added directly, so it is on the screen
    // either way.
    if (!common::ArtSlot::fill(*this, "mc", mc, "TestMC")) addChild(mc);
    mc->setTestMc(this);
    debugLabel4 = dynamic_cast<platform::TextField*>(getChildByName("debugLabel4").get());
    debugLabel5 = dynamic_cast<platform::TextField*>(getChildByName("debugLabel5").get());
    const platform::Rect bounds = mc->getBounds(this);
    const std::string rule(80, '-');
    platform::Log::write(rule);
    platform::Log::write("TestMC: left " + SaveValue::numberText(bounds.x) + ", right " +
                         SaveValue::numberText(bounds.x + bounds.width));
    platform::Log::write(rule);
}

std::shared_ptr<TestMC> TestMC::create(const common::Services& services) {
    auto screen = std::make_shared<TestMC>(services);
    screen->startCamera();
    return screen;
}

void TestMC::startCamera() {
    // shared_from_this works only once a shared_ptr owns the object, so this cannot move into the
    // constructor.
    multiDraggable = std::make_unique<lib::MyMultiDraggable>(mc, shared_from_this(), services);
    multiDraggable->setViewAreaRect({0, 135, 640, 770});
    multiDraggable->enableForceAdjust = true;
    multiDraggable->setMoment(MOMENT_FRAMES);
    // The areas and scale limits are in place before the camera is enabled and moved to its
    // starting position.
    changeInitMap();
    multiDraggable->enable();
    multiDraggable->moveTo(-4805, -185);
    services.clickManager.addEventListenerDown(mc, [this](platform::MouseEvent& e) { tapDown(e); });
    services.clickManager.addEventListenerUP(mc, [this](platform::MouseEvent&) { tapUp(); });
}

TestMC::~TestMC() = default;

void TestMC::changeInitMap() {
    multiDraggable->setDisplayAreaRect({3650, -1000, 3000, 3609});
    multiDraggable->setDisplayLimitAreaRect({3450, -1200, 3400, 4090});
    // The view is 640 wide, so 640 / 3000, about 0.213, is the scale at which the 3000-wide
    // display area just fills it. The looser limit below uses the 3400-wide limit area in the same
    // way, about 0.188.
    multiDraggable->setScaleLimit(640.0 / 3000, 1);
    multiDraggable->setScaleLimitOver(640.0 / 3400, 2);
    mc->showNewAreaButton();
    // Subtracting the current position turns the target (-2240, 135) into a distance to slide.
    multiDraggable->slide(-2240 - mc->x(), 135 - mc->y());
}

void TestMC::changeFinalMap() {
    multiDraggable->setDisplayAreaRect({200, 0, FINAL_SIZE - 400, FINAL_SIZE});
    // The limit area is taller than the map and centred on it: (6850 - 7754) / 2 = -452, so it
    // runs from -452 to 7302.
    multiDraggable->setDisplayLimitAreaRect(
        {0, (FINAL_SIZE - FINAL_LIMIT_HEIGHT) / 2, FINAL_SIZE, FINAL_LIMIT_HEIGHT});
    multiDraggable->setScaleLimit(640 / (FINAL_SIZE - 400), 1);
    multiDraggable->setScaleLimitOver(640 / FINAL_SIZE, 2);
    mc->hideNewAreaButton();
}

void TestMC::playLoop() {
    multiDraggable->beginPlayLoop();
    multiDraggable->endPlayLoop();
    if (debugLabel5)
        debugLabel5->setText("mc: (" + SaveValue::numberText(mc->x()) + ", " +
                             SaveValue::numberText(mc->y()) + ")");
}

void TestMC::tapObject(const std::string&) {
    multiDraggable->disable(true);
}

void TestMC::releaseObject() {
    multiDraggable->enable();
}

void TestMC::tapDown(platform::MouseEvent& event) {
    bool onTarget = false;
    // The pointer may hit a part inside the target, so the parents are searched for a DummyObject
    // too.
    for (const platform::DisplayObject* p = event.targetObject(); p && !onTarget; p = p->parent()) {
        onTarget = dynamic_cast<const DummyObject*>(p) != nullptr;
    }
    if (!onTarget) {
        tapStartMs = -1;
        return;
    }
    // A sheep needs the field it would belong to; it joins none of it.
    if (const auto& field = services.gameManager.fieldManager) {
        // Each new tap replaces the sheep of the one before, which is destroyed here; releasing
        // the pointer keeps it.
        tappedSheep = std::make_unique<data::Sheep>(*field);
    } else {
        platform::Log::write("TestMC: no field yet; the tap makes no sheep");
    }
    // The tap is timed even when no sheep was made. A monotonic clock keeps the measure unaffected
    // by changes to the system time.
    tapStartMs = platform::Clock::instance().monotonicMs();
    tapStartX = event.stageX();
    tapStartY = event.stageY();
}

void TestMC::tapUp() {
    platform::Log::write("TestMC: END");
    if (debugLabel4) debugLabel4->setText("END");
    tapStartMs = -1;
}

void TestMC::dispose() {
    services.clickManager.removeEventListenerAll(mc.get());
    // The camera is null if the screen was constructed without create, so only here is it checked.
    if (multiDraggable) multiDraggable->dispose();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes
