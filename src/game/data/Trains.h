#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/IFAreaGimmick.h"
#include "data/SheepHandle.h"
#include "platform/display/Rect.h"
#include "platform/display/Sprite.h"

namespace tovinka::lib::delay {
class DelayProvider;
}

namespace tovinka::data {

class FieldManager;
class IFTrainPictures;
class Map;
class Train;

// A passenger train of the train pasture: four cars running clockwise round a rectangular track, stopping
// car by car at platforms where sheep wait, carrying up to 16 sheep and putting them all off at the home
// stop. It is the display container of its cars; everything runs the same with nothing drawn.
class Trains : public platform::Sprite, public IFAreaGimmick {
public:
    static constexpr uint32_t SPEED_LOW = 16;
    static constexpr uint32_t SPEED_HIGH = 48;
    static constexpr double TRAINS_SPACE = 135;
    static constexpr uint32_t SHEEP_MAX = 16;
    static constexpr uint32_t CAR_COUNT = 4;
    static constexpr uint32_t HOME_ROWS = 2;
    static constexpr uint32_t HOME_COLUMNS = 8;
    // Frames without a boarding before the gate closes.
    static constexpr uint32_t ENTRY_TIMEOUT = 60;

    // [hide cell, entry cell (the gate), queue cell].
    using Platform = std::array<Map*, 3>;
    using Platforms = std::array<Platform, 4>;
    using HomeMaps = std::array<std::array<Map*, HOME_COLUMNS>, HOME_ROWS>;

    Trains(FieldManager& manager, lib::delay::DelayProvider& delayProvider, uint32_t gimmickNo,
           std::string trainName = "");
    ~Trains() override;

    // Installs the triggers and builds the four cars from the leading car's point backwards; the
    // train stands at low speed.
    void initialize(double startX, double startY, std::string_view initDirection, const platform::Rect& route,
                    const Platforms& platforms, const HomeMaps& homeMaps);
    // One frame: boarding time-out, platform or home wait, then a movement step or the standing bob.
    void playLoop();
    // The standing bob on.
    void playAnimation() { _isPlaying = true; }
    // Moves on; after its first platform stop the pasture hears of every start.
    void startMove();
    void stopMove() { _isMovingTrains = false; }
    // One movement step of all four cars, whatever a trigger handler does meanwhile.
    void move();
    // Opens (closes) the gate of the platform examined last; closing ends boarding and waits for the
    // platform to clear.
    void openEntryPoint();
    void closeEntryPoint();
    // Puts every seated sheep off onto its home cell, row 0 then row 1, column by column.
    void dropAllSheep();
    // Gives the cars their pictures (null: none).
    void setPictures(IFTrainPictures* source);

    // The vehicle contract. entry seats the sheep (in the stopped car, else the first free seat of the
    // train; a restored one in the first free seat) or refuses it: a refused sheep is neither counted nor
    // given the vehicle number, and stays where it stands.
    std::string gimmickName() const override { return trainName; }
    bool isFull() const override { return _sheepCount >= SHEEP_MAX; }
    uint32_t sheepCount() const override { return _sheepCount; }
    bool entry(Sheep& sheep, bool init = false) override;
    void entered(Sheep& sheep, bool init = false) override;
    void remove(Sheep& sheep) override;
    void removeAll() override {}
    void refresh() override;

    const std::array<std::shared_ptr<Train>, CAR_COUNT>& cars() const { return trains; }
    // The sheep in seat slot [row][column]; an empty handle for a free seat.
    SheepHandle seatAt(uint32_t row, uint32_t column) const { return pickedUpSheepList[row][column]; }
    bool isMovingTrains() const { return _isMovingTrains; }
    bool isBoarding() const { return isEntry; }
    bool isWaitingForPlatform() const { return isWaitingEntry; }
    bool isUnloading() const { return isDropping; }
    uint32_t speed() const { return trainsSpeed; }
    double bobOffset() const;
    Train* stoppedCar() const { return stoppedTrain; }

    uint32_t gimmickNo;
    std::string trainName;
    bool isWaitingOtherTrains = false;
    std::string lastPassingPoint;
    // Notifications to the pasture.
    std::array<std::function<void(Train&)>, 4> arrivedTrainAtPlatformCallbacks;
    std::function<void(Trains&)> arrivedTrainsAtTunnel1Callback;
    std::function<void(Trains&)> arrivedTrainsAtTunnel2Callback;
    std::function<void(Trains&)> arrivedTrainsAtWaiting1Callback;
    std::function<void(Trains&)> arrivedTrainsAtWaiting2Callback;
    std::function<void(Trains&)> leavedTrainsCallback;

private:
    using Handler = void (Trains::*)(Train&);
    struct Trigger {
        platform::Rect rect;
        Handler handler;
    };
    static constexpr size_t TRIGGER_COUNT = 11;

    void addCallback(const platform::Rect& rect, Handler handler);
    void arrivedTrainAtPlatform1(Train& car) { arrivedTrainAtPlatform(car, 0); }
    void arrivedTrainAtPlatform2(Train& car) { arrivedTrainAtPlatform(car, 1); }
    void arrivedTrainAtPlatform3(Train& car) { arrivedTrainAtPlatform(car, 2); }
    void arrivedTrainAtPlatform4(Train& car) { arrivedTrainAtPlatform(car, 3); }
    void arrivedTrainAtPlatform(Train& car, size_t platform);
    void arrivedTrainAtHome(Train& car);
    void enteredTunnel1(Train& car) { enteredTunnel(car, 1); }
    void enteredTunnel2(Train& car) { enteredTunnel(car, 2); }
    void enteredTunnel(Train& car, int tunnel);
    void outOfTunnel(Train& car);
    void arrivedAtWaiting1(Train& car);
    void arrivedAtWaiting2(Train& car);
    // One car's corner, step and triggers.
    void moveCar(size_t i);
    void bob();
    bool platformHasSheep(const Platform& platform, size_t tiles) const;
    // Seats the sheep in slot [row][column] of car column / 2.
    void seat(Sheep& sheep, Train& car, uint32_t seatNo);
    // Appends number's decimal digits to line; returns line.
    static std::string& appendNumber(std::string& line, int64_t number);

    FieldManager& manager;
    lib::delay::DelayProvider& delayProvider;
    std::shared_ptr<platform::Sprite> inner;
    std::array<std::shared_ptr<Train>, CAR_COUNT> trains;
    std::array<std::array<SheepHandle, HOME_COLUMNS>, HOME_ROWS> pickedUpSheepList{};
    uint32_t _sheepCount = 0;
    // The boarding and drop log lines are written for every rider: formatted into this buffer, which
    // keeps its storage from line to line.
    std::string logLine;
    uint32_t trainsSpeed = SPEED_LOW;
    platform::Rect trainRoute{};
    Platforms platforms{};
    HomeMaps homeMaps{};
    const Platform* currentPlatformMaps = nullptr;
    Train* stoppedTrain = nullptr;
    bool _isPlaying = false;
    bool _isMovingTrains = false;
    bool isEntry = false;
    bool isWaitingEntry = false;
    bool isDropping = false;
    uint32_t entryTimeoutFrame = 0;
    uint32_t changeFrame = 0;
    uint32_t changeInterval = 8;
    std::array<Trigger, TRIGGER_COUNT> arrivedCallbacks{};
    size_t arrivedCallbackCount = 0;
};

}  // namespace tovinka::data
