#pragma once

#include <functional>
#include <memory>

namespace tovinka::scenes::MainGame::Field {

// What a clip shares with the steps it schedules on a delay provider that outlives it: once the clip
// is disposed or destroyed, those steps do nothing.
class ClipLiveness {
public:
    ClipLiveness() = default;
    ~ClipLiveness() { end(); }
    ClipLiveness(const ClipLiveness&) = delete;
    ClipLiveness& operator=(const ClipLiveness&) = delete;

    // From now on every guarded step does nothing.
    void end() { *alive = false; }
    // The step, run only while the clip lives.
    std::function<void()> guard(std::function<void()> step) const {
        return [live = alive, step = std::move(step)] {
            if (*live) step();
        };
    }

private:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace tovinka::scenes::MainGame::Field
