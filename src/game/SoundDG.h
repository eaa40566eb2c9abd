#pragma once

namespace tovinka {

namespace lib {
class SoundMaster;
}

// A static shortcut to the game's sound facade for code that has no root at hand.
class SoundDG {
public:
    // Keeps the facade and applies the stored sound-off setting to it.
    static void regist(lib::SoundMaster& soundMaster);
    // The facade given to regist, or null before it.
    static lib::SoundMaster* soundMaster() { return soundMaster_; }

private:
    static lib::SoundMaster* soundMaster_;
};

}  // namespace tovinka
