/*
 * Keeps a car's direction, its seated sheep and its pictures in step. A turn looks up a fixed
 * placement, moves the body and seat nodes and redraws them, while boarding and leaving change
 * sheepNoList and sheepCount together. The picture source may be null, and then all but the
 * drawing goes on as usual. Boarding through addSheepPos does not redraw, so updateSheepBitmapData
 * has to follow before the new sheep shows; freeSeat redraws by itself.
 */
#include "data/Train.h"

#include <string>

#include "data/DIRECTION.h"
#include "data/IFTrainPictures.h"
#include "platform/core/Log.h"

namespace tovinka::data {
namespace {

// The layout of a car for one direction. The array seats is indexed by seat number, while stacking
// holds seat numbers.
struct Placement {
    std::string_view direction;
    std::string_view body;
    bool mirrored;
    double bodyX, bodyY;
    std::array<std::array<double, 2>, Train::SEAT_COUNT> seats;
    // Bottom to top.
    std::array<uint32_t, Train::SEAT_COUNT> stacking;
};

// LEFT mirrors the RIGHT picture. A scale of -1 flips it around the node's origin, so the body's x
// changes from -72 to 72, and the seats have x values of their own.
constexpr std::array<Placement, 4> kPlacements{{
    {DIRECTION::UP, "IMG_TRAIN_UP", false, -47, -72, {{{-70, -76}, {-70, -39}, {-25, -76}, {-25, -39}}}, {0, 1, 2, 3}},
    {DIRECTION::DOWN, "IMG_TRAIN_DOWN", false, -47, -72, {{{-25, -41}, {-25, -82}, {-67, -41}, {-67, -82}}}, {3, 2, 1, 0}},
    {DIRECTION::RIGHT, "IMG_TRAIN_RIGHT", false, -72, -63, {{{-46, -83}, {-83, -83}, {-46, -54}, {-83, -54}}}, {0, 1, 2, 3}},
    {DIRECTION::LEFT, "IMG_TRAIN_RIGHT", true, 72, -63, {{{43, -83}, {80, -83}, {43, -54}, {80, -54}}}, {0, 1, 2, 3}},
}};

}  // namespace

Train::Train(std::string_view initDirection) {
    body = std::make_shared<platform::Sprite>();
    // The body goes in first and so has child index 0, which changeDirection relies on when it
    // orders the seats from index 1.
    addChild(body);
    for (auto& seat : seats) {
        seat = std::make_shared<platform::Sprite>();
        addChild(seat);
    }
    changeDirection(initDirection);
}

void Train::changeDirection(std::string_view newDirection) {
    // The direction is empty at construction, so the constructor's call gets past this check and
    // places everything.
    if (newDirection == direction) return;
    const Placement* placement = nullptr;
    for (const Placement& p : kPlacements) {
        if (p.direction == newDirection) placement = &p;
    }
    if (!placement) {
        platform::Log::write("Train.changeDirection: no direction " + std::string(newDirection));
        return;
    }
    // The view is taken from the table, whose texts last for the whole run, and not from the
    // argument, whose text may end with the call.
    direction = placement->direction;
    bodyLinkage = placement->body;
    const double scale = placement->mirrored ? -1 : 1;
    body->setScaleX(scale);
    body->setX(placement->bodyX);
    body->setY(placement->bodyY);
    for (uint32_t s = 0; s < SEAT_COUNT; ++s) {
        seats[s]->setScaleX(scale);
        seats[s]->setX(placement->seats[s][0]);
        seats[s]->setY(placement->seats[s][1]);
    }
    // Going up from index 1 leaves the seats already placed where they are. For DOWN, seat 3 gets
    // index 1 and seat 0 gets index 4, on top of the others.
    for (uint32_t k = 0; k < SEAT_COUNT; ++k) setChildIndex(seats[placement->stacking[k]].get(), 1 + static_cast<int>(k));
    drawBody();
    updateSheepBitmapData();
}

bool Train::addSheepPos(uint32_t sheepNo, uint32_t seat) {
    if (seat >= SEAT_COUNT) return false;
    if (sheepNoList[seat] != EMPTY_SEAT) {
        platform::Log::write("Train.addSheepPos: seat " + std::to_string(seat) + " of car " + std::to_string(index) +
                             " already holds kind " + std::to_string(sheepNoList[seat]));
        return false;
    }
    sheepNoList[seat] = static_cast<int32_t>(sheepNo);
    // The count must follow the list, because isFull looks only at the count.
    ++sheepCount;
    return true;
}

void Train::freeSeat(uint32_t seat) {
    if (seat >= SEAT_COUNT || sheepNoList[seat] == EMPTY_SEAT) {
        platform::Log::write("Train.freeSeat: seat " + std::to_string(seat) + " of car " + std::to_string(index) +
                             " holds no sheep");
        return;
    }
    sheepNoList[seat] = EMPTY_SEAT;
    --sheepCount;
    updateSheepBitmapData();
}

uint32_t Train::firstFreeSeat() const {
    for (uint32_t s = 0; s < SEAT_COUNT; ++s) {
        if (sheepNoList[s] == EMPTY_SEAT) return s;
    }
    return SEAT_COUNT;
}

void Train::updateSheepBitmapData() {
    for (uint32_t s = 0; s < SEAT_COUNT; ++s) {
        const bool seated = sheepNoList[s] != EMPTY_SEAT;
        seats[s]->setVisible(seated);
        // Without a source the handle is null even for a taken seat, though its node stays
        // visible.
        seatPictures[s] = seated && pictures ? pictures->sheepIcon(static_cast<uint32_t>(sheepNoList[s]),
                                                                    std::string(direction))
                                             : nullptr;
        if (pictures) pictures->show(*seats[s], seatPictures[s], IFTrainPictures::Anchor::SEAT);
    }
}

void Train::setPictures(IFTrainPictures* source) {
    if (!source) {
        // The drawings are the views'; nothing of them stays behind on the car.
        body->removeChildren();
        for (auto& seat : seats) seat->removeChildren();
    }
    // The source is set before the redraws because both read it.
    pictures = source;
    drawBody();
    updateSheepBitmapData();
}

void Train::drawBody() {
    bodyPicture = pictures ? pictures->picture(std::string(bodyLinkage)) : nullptr;
    if (pictures) pictures->show(*body, bodyPicture);
}

}  // namespace tovinka::data
