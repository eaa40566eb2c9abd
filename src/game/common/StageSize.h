#pragma once

namespace tovinka::common {

// The design size every screen is laid out on; popups stand at its centre.
struct StageSize {
    static constexpr int width = 640;
    static constexpr int height = 1120;
};

}  // namespace tovinka::common
