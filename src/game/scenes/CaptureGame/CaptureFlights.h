#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Point.h"

namespace tovinka::data {
class FlyingObject;
}
namespace tovinka::platform {
class DisplayObjectContainer;
class MovieClip;
class Sprite;
}  // namespace tovinka::platform
namespace tovinka::scenes::Common {
class Sheep;
struct SheepLinks;
}  // namespace tovinka::scenes::Common

namespace tovinka::scenes::CaptureGame {

// The flights of a capture visit, on a layer of their own: a caught sheep flies to the header's count
// board (a first-time kind rises first, with its effect), a coin sheep's coin to the money. Five
// slots of each; a sheep that finds every slot busy waits and flies once one frees.
class CaptureFlights {
public:
    static constexpr size_t POOL_SIZE = 5;
    static constexpr uint32_t NEW_RISE = 50;
    static constexpr uint32_t NEW_RISE_FRAMES = 10;
    static constexpr uint32_t NEW_FLIGHT_EXTRA_DELAY = 10;
    static constexpr uint32_t COIN_WAIT_FRAMES = 35;
    static constexpr uint32_t COIN_FLIGHT_FRAMES = 15;
    static constexpr double FLIGHT_END_SCALE = 0.5;
    static constexpr double COIN_END_SCALE = 0.3;
    static constexpr double COIN_EFFECT_DX = 2.1;
    static constexpr double COIN_EFFECT_DY = -4;
    static constexpr platform::Point SHEEP_FLYING_DST{550, 140};
    static constexpr platform::Point SHEEP_COIN_DST{320, 40};

    // One caught sheep's flight.
    struct Flight {
        uint32_t kind = 1;
        std::string direction;
        std::optional<std::string> toolName;
        platform::Point from;
        bool isNew = false;
        bool rise = false;
    };

    // What the flights tell the screen.
    class IFLanding {
    public:
        virtual ~IFLanding() = default;
        // A sheep reached the count board.
        virtual void sheepLanded(const Flight& flight) = 0;
        // A coin reached the money, or none could fly.
        virtual void coinLanded() = 0;
        virtual void flightSound(const std::string& name) = 0;
    };

    CaptureFlights(IFLanding& landing, Common::SheepLinks& links, std::string logName);
    ~CaptureFlights();
    CaptureFlights(const CaptureFlights&) = delete;
    CaptureFlights& operator=(const CaptureFlights&) = delete;

    // Puts the flight layer on screen at index and fills the pools.
    void build(platform::DisplayObjectContainer& screen, int index);
    // A caught sheep flies from where it stands; a first-time kind rises first when rise is set.
    void flySheep(const Common::Sheep& sheep, bool isNew, bool rise);
    // The coin's burst where the coin sheep stands, and its flight when a slot is free.
    void flyCoin(const Common::Sheep& coin);
    void playLoop();
    void dispose();

    // Sheep flying or waiting for a slot.
    uint32_t flyingCount() const { return flying; }
    size_t waitingCount() const { return waiting.size(); }

    platform::Point sheepDestination = SHEEP_FLYING_DST;
    platform::Point coinDestination = SHEEP_COIN_DST;

private:
    using Pool = std::array<std::shared_ptr<data::FlyingObject>, POOL_SIZE>;

    // Starts the flight in the first free slot, or queues it until one frees.
    void request(const Flight& flight);
    void start(const Flight& flight, data::FlyingObject& slot, size_t index);
    void flushWaiting();
    static std::shared_ptr<data::FlyingObject> freeSlot(const Pool& pool, size_t* index = nullptr);

    IFLanding& landing;
    Common::SheepLinks& links;
    std::string logName;
    std::shared_ptr<platform::Sprite> layer;
    Pool sheepSlots;
    Pool coinSlots;
    std::array<std::shared_ptr<platform::MovieClip>, POOL_SIZE> coinEffects;
    std::vector<Flight> waiting;
    uint32_t flying = 0;
};

}  // namespace tovinka::scenes::CaptureGame
