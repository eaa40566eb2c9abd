#pragma once

#include <cstdint>

#include "platform/display/Event.h"

namespace tovinka::platform {

// A key press, sent to the stage. Key codes are the classic ones: 8 backspace, 13 enter, 16 shift,
// 17 ctrl, 27 escape, 32 space, 37 to 40 the arrows (left, up, right, down), 48 to 57 the digits,
// 65 to 90 the letters (upper case), 112 to 123 F1 to F12.
class KeyboardEvent : public Event {
public:
    static inline const std::string KEY_DOWN = "keyDown";

    KeyboardEvent(std::string type, uint32_t keyCode) : Event(std::move(type)), keyCode_(keyCode) {}
    uint32_t keyCode() const { return keyCode_; }

private:
    uint32_t keyCode_;
};

}  // namespace tovinka::platform
