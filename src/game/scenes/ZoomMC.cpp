/*
 * Builds the camera test's content from the art library and answers taps on it. The constructor
 * looks up the parts in the built art, and a part that isn't found is left null, so the later
 * methods test each pointer before using it. The tap handlers show their state on the two debug
 * labels and pass a fixed name on to the linked test clip and to the release hook.
 */
#include "scenes/ZoomMC.h"

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/DummyObject.h"
#include "common/ArtSlot.h"
#include "scenes/TestMC.h"
#include "system/SaveValue.h"

namespace tovinka::scenes {

using system::SaveValue;

ZoomMC::ZoomMC() {
    platform::ArtLibrary::instance().buildInto(*this, "ZoomMC");
    if (auto background = getChildByName("backgroundLayer")) background->setAlpha(0);
    newAreaButton = getChildAs<platform::MovieClip>("newAreaButton");
    dummyObject = std::make_shared<DummyObject>();
    // Dropping the object when its slot can't be filled makes getSheep answer false instead of
    // testing a clip that is not on show.
    if (!common::ArtSlot::fill(*this, "dummyObject", dummyObject, "ZoomMC"))
        dummyObject.reset();
    // These plain pointers own nothing, and a missing child or one of another class leaves them
    // null.
    debugLabel1 = dynamic_cast<platform::TextField*>(getChildByName("debugLabel1").get());
    debugLabel2 = dynamic_cast<platform::TextField*>(getChildByName("debugLabel2").get());
}

bool ZoomMC::getSheep(double x, double y) {
    if (!dummyObject) return false;
    const platform::Rect b = dummyObject->getBounds(nullptr);
    platform::Log::write("ZoomMC.getSheep: top " + SaveValue::numberText(b.y) + ", left " +
                         SaveValue::numberText(b.x) + ", bottom " + SaveValue::numberText(b.y + b.height) +
                         ", right " + SaveValue::numberText(b.x + b.width));
    return dummyObject->hitTestPoint(x, y);
}

void ZoomMC::showDraggingObject(DummyObject& obj) {
    obj.setVisible(true);
}

void ZoomMC::hideDraggingObject(DummyObject& obj) {
    obj.setVisible(false);
}

void ZoomMC::showNewAreaButton() {
    if (newAreaButton) newAreaButton->setVisible(true);
}

void ZoomMC::hideNewAreaButton() {
    if (newAreaButton) newAreaButton->setVisible(false);
}

void ZoomMC::tapDown() {
    ++tapCount;
    if (debugLabel1) debugLabel1->setText("tap: " + std::to_string(tapCount));
    if (debugLabel2) debugLabel2->setText("TAP DOWN");
    if (testMC) testMC->tapObject("aaa");
}

void ZoomMC::tapMove(double stageX, double stageY) {
    if (debugLabel2)
        debugLabel2->setText("TAP MOVE @ (" + SaveValue::numberText(stageX) + ", " +
                             SaveValue::numberText(stageY) + ")");
}

void ZoomMC::tapUp() {
    // With no hook set, the release counts as failed.
    const bool released = sheepReleaseFunc && sheepReleaseFunc("aaa");
    if (debugLabel2) debugLabel2->setText(std::string("TAP UP @ ") + (released ? "Success" : "Failed"));
}

}  // namespace tovinka::scenes
