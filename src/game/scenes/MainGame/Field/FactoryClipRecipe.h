#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovinka::scenes::MainGame::Field {

// What one scheduled change does to a child clip of a workshop clip.
struct FactoryClipOp {
    enum class Verb {
        PlayFrom,  // gotoAndPlay(label)
        StopAt,    // gotoAndStop(label)
        Play,      // play() where it stands
        Stop,      // stop() where it stands
        Show,      // visible
        Hide,      // invisible
    };
    std::string child;  // instance path below the clip, "products/mc" for a nested child
    Verb verb = Verb::PlayFrom;
    std::string label;
};

// The changes that fall on one frame of a processing sequence, counted from its start.
struct FactoryClipStep {
    uint32_t frame = 0;  // 0 runs at the call itself
    std::vector<FactoryClipOp> ops;
};

// One member of the workshop clips: its art symbol, where it stands and its timed sequence.
struct FactoryClipRecipe {
    enum class Role { FirstFront, FirstBack, SecondFront, SecondBack };
    std::string name;  // class and art symbol name, "SocksFactoryBack"
    Role role = Role::FirstBack;
    std::vector<std::string> children;  // the instance paths the member drives (art and idle reset)
    std::vector<FactoryClipOp> idle;    // the reset: at construction and ending the sequence
    std::vector<FactoryClipStep> sequence;  // ascending frames; the last is the reset where it has one

    bool isFirstStep() const { return role == Role::FirstFront || role == Role::FirstBack; }
    bool isBack() const { return role == Role::FirstBack || role == Role::SecondBack; }
};

}  // namespace tovinka::scenes::MainGame::Field
