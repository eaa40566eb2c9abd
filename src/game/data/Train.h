#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "lib/Picture.h"
#include "platform/display/Sprite.h"

namespace tovinka::data {

class IFTrainPictures;
class Trains;

// One car of a passenger train: a display container with a body and four seats, each a child placed
// for the car's direction that the renderer draws its picture handle into, and the kinds of the sheep
// in its four seats.
class Train : public platform::Sprite {
public:
    static constexpr uint32_t SEAT_COUNT = 4;
    static constexpr int32_t EMPTY_SEAT = -1;

    // A car facing that direction, its pictures placed for it.
    explicit Train(std::string_view initDirection);

    // Turns the car: places body and seats for the direction and redraws the seats; nothing when the
    // car already faces it.
    void changeDirection(std::string_view newDirection);
    bool isFull() const { return sheepCount >= SEAT_COUNT; }
    // Records the kind in a free seat; an occupied seat logs and keeps its sheep.
    bool addSheepPos(uint32_t sheepNo, uint32_t seat);
    // Frees the seat and redraws; a free seat logs and stays free.
    void freeSeat(uint32_t seat);
    // The seat pictures: nothing for an empty seat, the seated kind's icon otherwise.
    void updateSheepBitmapData();
    // The first free seat, or SEAT_COUNT when the car is full.
    uint32_t firstFreeSeat() const;
    // The pictures' source while views are attached (null without); the body and seats redraw.
    void setPictures(IFTrainPictures* source);

    std::array<int32_t, SEAT_COUNT> sheepNoList{EMPTY_SEAT, EMPTY_SEAT, EMPTY_SEAT, EMPTY_SEAT};
    uint32_t sheepCount = 0;
    Trains* trains = nullptr;
    bool isLeadingTrain = false;
    bool isEndTrain = false;
    uint32_t index = 0;
    std::string_view direction;
    int32_t lastExecutedCallbackIndex = -1;
    // The body picture's name for the direction.
    std::string_view bodyLinkage;
    // The pictures now shown on the body and the seats (null: nothing drawn there).
    lib::PicturePtr bodyPicture;
    std::array<lib::PicturePtr, SEAT_COUNT> seatPictures;
    // The nodes the pictures are drawn on.
    const std::shared_ptr<platform::Sprite>& bodyNode() const { return body; }
    const std::shared_ptr<platform::Sprite>& seatNode(uint32_t seat) const { return seats[seat]; }

private:
    void drawBody();

    std::shared_ptr<platform::Sprite> body;
    std::array<std::shared_ptr<platform::Sprite>, SEAT_COUNT> seats;
    IFTrainPictures* pictures = nullptr;
};

}  // namespace tovinka::data
