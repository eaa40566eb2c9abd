#pragma once

namespace tovinka::platform {
class DisplayObject;
}

namespace tovinka::scenes::MainGame::Field {

// Turns taps off for an art part: the part and, when it holds children, all of them, so a tap there
// reaches what lies below.
class TapSwitch {
public:
    // Null does nothing.
    static void off(platform::DisplayObject* object);
};

}  // namespace tovinka::scenes::MainGame::Field
