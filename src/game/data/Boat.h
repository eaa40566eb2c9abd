#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/IFAreaGimmick.h"
#include "data/SheepHandle.h"
#include "interfaces/IFDisposable.h"
#include "lib/Picture.h"
#include "platform/display/Sprite.h"

namespace tovinka::lib::delay {
class DelayProvider;
}

namespace tovinka::data {

struct BoatPoint;
class FieldManager;
class IFTrainPictures;

// One boat of the boat pasture: it moves itself row by row along the route its pasture gives it, carries
// up to five sheep in numbered seats and shows a picture for its heading with an icon of each passenger.
// It keeps time (the move, its delayed departures, the boarding time-out); the pasture decides at every
// stop whether it stays, and grants or refuses every departure. It is a display object of its own (a body
// and five seat children, placed for the heading, that the renderer draws their picture handles into) and
// keeps moving while it is in no clip; the handles are set while it has a picture source (views attached).
class Boat : public platform::Sprite, public interfaces::IFDisposable, public IFAreaGimmick {
public:
    static constexpr uint32_t SEAT_COUNT = 5;
    static constexpr int32_t ENTRY_TIMEOUT_FRAMES = 60;
    // After the time-out the boat waits this long for a sheep that was already stepping aboard.
    static constexpr uint32_t TIMEOUT_WAIT_FRAMES = 20;

    // One route row: where the boat moves to, the heading it shows on the way, the length of the move and
    // what runs on arrival (none for corner rows; true: the boat stays, false: it goes on at once).
    struct RouteRow {
        double x;
        double y;
        std::string_view direction;
        uint32_t frames;
        std::function<bool(Boat&)> arrived;
    };
    using Route = std::vector<RouteRow>;

    // Where the picture and the seat icons of one heading lie relative to the boat, and whether the icons
    // are mirrored.
    struct Look {
        std::string_view picture;
        double pictureX;
        double pictureY;
        std::array<std::array<double, 2>, SEAT_COUNT> seats;
        bool mirrored;
    };
    // The look of "up", "down", "right" or "left"; "up" for any other text.
    static const Look& lookOf(std::string_view direction);

    Boat(lib::delay::DelayProvider& delay, FieldManager& manager, uint32_t gimmickNo, std::string name,
         const Route& route);

    // Enters service at the position of startPoint's row, moving to nextPoint's row.
    void initialize(const BoatPoint& startPoint, const BoatPoint& nextPoint);
    // One frame: nothing while waiting for the boat ahead; else the move, then the boarding time-out.
    void playLoop();
    // Goes on now or after delay frames; ignored while a delayed departure is pending.
    void goNextPoint(uint32_t delay = 0);
    // Starts a move from where the boat is; the caller sets isMoving. arrivedCallback (may be null) is
    // kept by address: it belongs to the route, which outlives the boat.
    void setMoveTo(double toX, double toY, std::string_view newDirection, uint32_t duration,
                   const std::function<bool(Boat&)>* arrivedCallback);
    // Shows the heading: picture, seat places and mirroring.
    void changeDirection(std::string_view newDirection);
    // Wakes this waiting boat and, one after another, the waiting boats behind it, up to firstBoat.
    void startFromNextBoat(Boat* firstBoat);
    void stopMove() { isMoving = false; }
    // Redraws the seat icons for the heading: the passenger's icon, nothing on an empty seat.
    void updateSheepBitmapData();
    // The pictures' source while views are attached (null without); the body and seats redraw.
    void setPictures(IFTrainPictures* source);

    std::string gimmickName() const override { return boatName; }
    bool isFull() const override { return _sheepCount >= SEAT_COUNT; }
    uint32_t sheepCount() const override { return _sheepCount; }
    // Takes the first free seat; a boat with every seat taken refuses the sheep (false), leaving it as
    // it is.
    bool entry(Sheep& sheep, bool init = false) override;
    void entered(Sheep& sheep, bool init = false) override;
    void remove(Sheep& sheep) override;
    void removeAll() override;
    void refresh() override { updateSheepBitmapData(); }
    void dispose() override;

    // The passenger of seat 0 to 4 while it is on the field; else null.
    Sheep* seatSheep(uint32_t seat) const;
    std::string_view direction() const { return direction_; }
    uint32_t routeIndex() const { return routeIndex_; }
    int32_t entryTimeout() const { return entryTimeout_; }
    // The nodes the pictures are drawn on.
    const std::shared_ptr<platform::Sprite>& bodyNode() const { return body; }
    const std::shared_ptr<platform::Sprite>& seatNode(uint32_t seat) const { return seatNodes.at(seat); }

    uint32_t gimmickNo;
    std::string boatName;
    BoatPoint* currentBoatPoint = nullptr;
    bool isAvailable = false;
    bool isMoving = false;
    bool isWaitingOtherBoat = false;
    bool isMoveReserved = false;
    bool isArrived = false;
    Boat* previousBoat = nullptr;
    Boat* nextBoat = nullptr;
    std::function<void(Boat&, BoatPoint*)> entryTimeoutCallback;
    std::function<bool(Boat&, BoatPoint&)> leavedPointCallback;
    // The body picture's name for the heading, and the pictures now shown (null: nothing drawn there).
    std::string_view bodyLinkage;
    lib::PicturePtr bodyPicture;
    std::array<lib::PicturePtr, SEAT_COUNT> seatPictures{};

private:
    void moveFinished();
    // The heading's body picture, drawn when there is a source.
    void drawBody();
    void goNextDelayComplete();
    void countEntryTimeout();
    void startRow(const RouteRow& row);

    lib::delay::DelayProvider* delayProvider;
    FieldManager* manager;
    const Route* route;
    uint32_t routeIndex_ = 0;
    // The current row's arrival handler, held by address so that a move copies no function.
    const std::function<bool(Boat&)>* arrivedFunc = nullptr;
    uint32_t moveFrame = 0;
    uint32_t moveTotalFrame = 0;
    std::string_view direction_;
    double srcX = 0;
    double srcY = 0;
    double diffX = 0;
    double diffY = 0;
    std::array<SheepHandle, SEAT_COUNT> seats{};
    uint32_t _sheepCount = 0;
    int32_t entryTimeout_ = -1;
    IFTrainPictures* pictures = nullptr;
    // The first child, and the seats over it in seat order.
    std::shared_ptr<platform::Sprite> body;
    std::array<std::shared_ptr<platform::Sprite>, SEAT_COUNT> seatNodes;
};

}  // namespace tovinka::data
