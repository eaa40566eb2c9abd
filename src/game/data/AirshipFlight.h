#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tovinka::platform {
class MovieClip;
}

namespace tovinka::lib::delay {
class DelayProvider;
}

namespace tovinka::data {

// What flies in an airship of the airship pasture, passenger or wool: its two art clips (the front one
// in the pasture's front or back clip, the back one in the pasture's back clip), its eased legs along a
// route table, its propeller and its gates. The clips run the same whether or not they are shown.
class AirshipFlight {
public:
    // One leg: the target in the pasture clips' space, its length and the facing (horizontal scale 1
    // or -1) for the whole leg.
    struct Leg {
        double x;
        double y;
        uint32_t frames;
        double scaleX;
    };
    using Route = std::map<uint32_t, Leg>;
    // The back clip's gate through which both kinds unload.
    static constexpr const char* UNLOADING_GATE = "frontGate";

    // Creates the clips of the two symbols and parks at the end of parkedLeg.
    AirshipFlight(const std::string& frontSymbol, const std::string& backSymbol, const Route& route,
                  uint32_t parkedLeg);

    // Starts the route's leg (a leg the route lacks: a log line, and the airship stays where it is).
    void startLeg(uint32_t leg);
    // Starts a leg from where the airship is; the facing goes to each clip whose scale differs.
    void setMoveTo(double toX, double toY, uint32_t duration, double newScaleX);
    // One frame of the leg on the sinusoidal ease; true when the leg is over (one eased step short of
    // its target, where the next leg starts).
    bool moving();
    // Both clips at the position and facing, visible.
    void applyToClips();
    // Puts the clips where the airship stands, without animation: resting propeller and open boarding gate
    // while boarding, resting propeller and open unloading gate while unloading, else a running propeller
    // and a closed boarding gate.
    void showAtRest(bool boarding, bool unloading, bool boardingGateOnFront, const std::string& boardingGate);
    // The body's propeller: plays, or rests on its first frame.
    void startPropeller();
    void stopPropeller();
    // A gate of the front clip ("centerGate") or of the back clip ("frontGate", "rearGate"): animated to
    // "open"/"close", or set to "opened"/"closed".
    void openGate(bool onFront, const std::string& gate, bool animation);
    void closeGate(bool onFront, const std::string& gate, bool animation);
    void openUnloadingGate(bool animation) { openGate(false, UNLOADING_GATE, animation); }
    // After an unloading: 40 frames later the unloading gate ("frontGate") closes, and 20 frames after
    // that `then` runs.
    void closeUnloadingGateThen(lib::delay::DelayProvider& delays, std::function<void()> then);

    std::shared_ptr<platform::MovieClip> mcFront;
    std::shared_ptr<platform::MovieClip> mcBack;
    double x = 0;
    double y = 0;
    double scaleX = 1;

private:
    void setGate(bool onFront, const std::string& gate, const char* label, bool play);

    const Route* route;
    uint32_t moveFrame = 0;
    uint32_t moveTotalFrame = 0;
    double srcX = 0;
    double srcY = 0;
    double diffX = 0;
    double diffY = 0;
};

}  // namespace tovinka::data
