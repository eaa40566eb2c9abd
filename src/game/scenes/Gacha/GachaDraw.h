#pragma once

#include <cstdint>
#include <string>

namespace tovinka {
class Pro;
namespace data {
class DebugManager;
}
}  // namespace tovinka

namespace tovinka::scenes::Gacha {

// One capsule: its item id, its count (0 for landmarks) and the landmark at stake (-1 for a normal
// pull, or when no landmark was at stake).
struct GachaDrop {
    std::string item;
    int32_t count = 0;
    int32_t decoNo = -1;
    bool operator==(const GachaDrop&) const = default;
};

// The draw tables of both capsule machines. A draw grants its capsule through the player state at
// once; it neither spends the pull nor saves.
class GachaDraw {
public:
    static constexpr int32_t DRAW_MIN = 1;
    static constexpr int32_t DRAW_MAX = 100;
    static constexpr int32_t NORMAL_TICKET_FROM = 90;
    static constexpr int32_t NORMAL_TOAMI_FROM = 75;
    static constexpr int32_t GOLD_LANDMARK_FROM = 80;
    static constexpr int32_t GOLD_TOAMI_FROM = 50;
    static constexpr int32_t GOLD_TOAMI_COUNT = 3;
    static constexpr int32_t GOLD_STONE_RATE = 5;
    // Golden pulls without a landmark after which the next one is a landmark.
    static constexpr uint32_t MISS_LIMIT = 5;

    // Draws one capsule of the machine with the draw number r (DRAW_MIN to DRAW_MAX) and grants it.
    static GachaDrop decide(Pro& pro, data::DebugManager* debug, bool isGold, int32_t r);

private:
    static GachaDrop decideNormal(Pro& pro, int32_t r);
    static GachaDrop decideGold(Pro& pro, data::DebugManager* debug, int32_t r);
};

}  // namespace tovinka::scenes::Gacha
