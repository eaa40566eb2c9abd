#pragma once

namespace tovinka::platform {
class MovieClip;
}

namespace tovinka::scenes::Fever {

// The fever hands its sheep and effects out again and again, each time on another frame of a variety
// or a points clip. A clip makes a frame's children when it first shows that frame and keeps them for
// the next time, so showing every frame once when the clip is made leaves later jumps nothing to make.
class EveryFrame {
public:
    // Shows each frame of the clip once, then puts it back on the frame it stood on, stopped or
    // playing as it was. Null is left alone.
    static void make(platform::MovieClip* clip);
};

}  // namespace tovinka::scenes::Fever
