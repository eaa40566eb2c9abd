/*
 * Builds a clip from library art and fills its text field test, if there is one, with TEXT.
 */
#include "scenes/DummyObject.h"

#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"

namespace tovinka::scenes {

DummyObject::DummyObject() {
    platform::ArtLibrary::instance().buildInto(*this, "DummyObject");
    if (auto* test = dynamic_cast<platform::TextField*>(getChildByName("test").get())) test->setText(TEXT);
}

}  // namespace tovinka::scenes
