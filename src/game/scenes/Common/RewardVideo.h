#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tovinka {
class Pro;
}
namespace tovinka::system {
class AdManager;
}

namespace tovinka::scenes::Common {

// One rewarded video of a popup at a time: the answer of the latest play is handed on once; the
// answers of earlier plays, repeated answers and answers after cancel are logged and dropped.
class RewardVideo {
public:
    using Handler = std::function<void(const std::string& result)>;

    // The reward-skip switch is on, or the OS name contains "Windows": a desktop run grants every
    // rewarded offer at once, without a video.
    static bool skipsVideo(const Pro& pro);

    // Starts a play through the ad facade under the tag.
    void play(system::AdManager& ads, const std::string& tag, Handler onResult);
    // A play is waiting for its answer.
    bool isPlaying() const { return state->pending; }
    // Forgets every play; their answers will be dropped.
    void cancel() { state = std::make_shared<State>(); }

private:
    struct State {
        uint32_t playNo = 0;
        bool pending = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace tovinka::scenes::Common
