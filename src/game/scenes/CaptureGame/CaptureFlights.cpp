/*
 * Flies captured sheep and bonus coins over the screen with a fixed pool of reusable objects.
 * build must come first, as it creates the layer and fills the pools. A sheep goes through
 * request, which starts it in a free slot or queues it; playLoop moves the busy slots and then
 * hands freed ones to the queue. Coins take a simpler path with no queue. Arrivals and sounds are
 * reported through landing, and flying counts the sheep that have been requested but have not yet
 * arrived.
 */
#include "scenes/CaptureGame/CaptureFlights.h"

#include <utility>

#include "data/FlyingObject.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "scenes/Common/Sheep.h"

namespace tovinka::scenes::CaptureGame {

using Common::Sheep;
using platform::Log;

CaptureFlights::CaptureFlights(IFLanding& landing, Common::SheepLinks& links, std::string logName)
    : landing(landing), links(links), logName(std::move(logName)) {}

CaptureFlights::~CaptureFlights() = default;

void CaptureFlights::build(platform::DisplayObjectContainer& screen, int index) {
    layer = std::make_shared<platform::Sprite>();
    layer->setName("flightLayer");
    // The layer lies over the screen, so it and its children ignore the mouse and taps reach what
    // is beneath.
    layer->setMouseEnabled(false);
    layer->setMouseChildren(false);
    screen.addChildAt(layer, index);
    for (size_t i = 0; i < POOL_SIZE; ++i) {
        auto sheep = std::make_shared<Sheep>(links);
        // Kind 1 only fills the pooled object; start initializes it again with the kind that
        // really flies.
        sheep->initialize(1, false, false);
        sheep->setMouseEnabled(false);
        sheep->setMouseChildren(false);
        sheep->setX(-500);
        sheep->setY(-500);
        sheepSlots[i] = std::make_shared<data::FlyingObject>(layer, sheep);
        auto coin = platform::ArtLibrary::instance().createClip("BONUS_COIN");
        coin->setMouseEnabled(false);
        coin->setMouseChildren(false);
        coinSlots[i] = std::make_shared<data::FlyingObject>(layer, coin);
        auto effect = platform::ArtLibrary::instance().createClip("EFFECT_COINS");
        effect->setMouseEnabled(false);
        effect->gotoAndStop("hidden");
        layer->addChild(effect);
        coinEffects[i] = effect;
    }
}

// Records the sheep's look and its global position now, because the flight may have to wait in the
// queue and start later.
void CaptureFlights::flySheep(const Sheep& sheep, bool isNew, bool rise) {
    request({sheep.no, sheep.direction, sheep.capturedToolName, sheep.globalPoint(), isNew, rise});
}

// Returns the first free slot, or null when all are busy. The index is optional: sheep flights use
// it to stagger their timing, coins do not.
std::shared_ptr<data::FlyingObject> CaptureFlights::freeSlot(const Pool& pool, size_t* index) {
    for (size_t i = 0; i < pool.size(); ++i) {
        if (!pool[i]->canReuse) continue;
        if (index) *index = i;
        return pool[i];
    }
    return nullptr;
}

void CaptureFlights::request(const Flight& flight) {
    // Counted on request and not on start, so a queued sheep is already included.
    ++flying;
    size_t index = 0;
    // A free slot is not enough: while others wait, a newcomer joins the end of the queue so that
    // it cannot overtake them.
    if (auto slot = freeSlot(sheepSlots, &index); slot && waiting.empty()) {
        start(flight, *slot, index);
        return;
    }
    Log::write(logName + ": every flight slot is busy; kind " + std::to_string(flight.kind) + " waits for one");
    waiting.push_back(flight);
}

void CaptureFlights::flushWaiting() {
    size_t index = 0;
    while (!waiting.empty()) {
        auto slot = freeSlot(sheepSlots, &index);
        if (!slot) return;
        // Copied before the erase, since a reference to the front element would be invalid
        // afterwards.
        const Flight flight = waiting.front();
        waiting.erase(waiting.begin());
        start(flight, *slot, index);
    }
}

// A slot still carries the state of its last flight, so the kind, direction, tool and effect are
// all set anew and both callbacks are replaced on either path.
void CaptureFlights::start(const Flight& flight, data::FlyingObject& slot, size_t index) {
    auto sheep = std::static_pointer_cast<Sheep>(slot.object);
    sheep->initialize(flight.kind, false, false);
    sheep->turn(flight.direction);
    sheep->capturedToolName = flight.toolName;
    sheep->hideNewCapturedEffect();
    const platform::Point from = layer->globalToLocal(flight.from);
    if (flight.rise) {
        slot.startCallback = [sheep](data::FlyingObject&) { sheep->newCapturedEffect(); };
        // A rising sheep makes two flights. When the rise ends, the count drops by one and request
        // raises it again, say 3 to 2 to 3, so the sheep remains counted. The second leg starts
        // NEW_RISE higher with rise turned off, and may use another slot or wait. The flight is
        // captured by value because the caller's object is gone by then.
        slot.finishedCallback = [this, flight](data::FlyingObject&) {
            --flying;
            landing.flightSound("NEW_CAPTURE");
            Flight onward = flight;
            onward.rise = false;
            onward.from.y -= NEW_RISE;
            request(onward);
        };
        slot.add(from.x, from.y, 1, from.x, from.y - NEW_RISE, 1, NEW_RISE_FRAMES, 0, false, false);
        return;
    }
    if (flight.isNew) sheep->newCapturedEffect(true);
    slot.startCallback = [this, sheep](data::FlyingObject&) {
        landing.flightSound("FLYING");
        sheep->hideNewCapturedEffect();
    };
    slot.finishedCallback = [this, flight](data::FlyingObject&) {
        --flying;
        landing.sheepLanded(flight);
    };
    const platform::Point to = layer->globalToLocal(sheepDestination);
    const auto i = static_cast<uint32_t>(index);
    // Higher slots start later and fly longer, so sheep sent together spread out: slot 0 takes 20
    // frames with no wait, slot 1 takes 22 after a wait of 2. A new kind waits longer still, which
    // leaves time for its effect to be seen before the start callback hides it.
    slot.add(from.x, from.y, 1, to.x, to.y, FLIGHT_END_SCALE, 20 + 2 * i,
             2 * i + (flight.isNew ? NEW_FLIGHT_EXTRA_DELAY : 0), true);
}

void CaptureFlights::flyCoin(const Sheep& coinSheep) {
    const platform::Point at = layer->globalToLocal(coinSheep.globalPoint());
    // The burst and the coin come from separate pools: when no effect is on "hidden" the burst is
    // skipped and the coin still flies.
    for (const auto& effect : coinEffects) {
        if (effect->currentLabel() != "hidden") continue;
        effect->setX(at.x + COIN_EFFECT_DX);
        effect->setY(at.y + COIN_EFFECT_DY);
        effect->gotoAndPlay("show");
        break;
    }
    auto slot = freeSlot(coinSlots);
    if (!slot) {
        // No coin flies: the money shows at once.
        landing.coinLanded();
        return;
    }
    auto coin = std::static_pointer_cast<platform::MovieClip>(slot->object);
    if (auto icon = coin->getChildAs<platform::MovieClip>("coinIcon")) icon->gotoAndStop("sheepCoin");
    coin->gotoAndPlay("show");
    landing.flightSound("COIN_GET");
    slot->finishedCallback = [this](data::FlyingObject&) { landing.coinLanded(); };
    const platform::Point to = layer->globalToLocal(coinDestination);
    slot->add(at.x, at.y, 1, to.x, to.y, COIN_END_SCALE, COIN_FLIGHT_FRAMES, COIN_WAIT_FRAMES, true);
}

void CaptureFlights::playLoop() {
    // Sheep slots are looked at only while some sheep is counted. Coins are not part of that
    // count, so their slots are checked on each call.
    if (flying > 0) {
        for (const auto& slot : sheepSlots) {
            if (!slot->canReuse) slot->update();
        }
    }
    for (const auto& slot : coinSlots) {
        if (!slot->canReuse) slot->update();
    }
    // Runs after the updates, so a slot freed in this frame can be taken by a waiting sheep at
    // once.
    flushWaiting();
}

// Slots are empty if build never ran, hence the null checks. Finished callbacks point back to this
// object and are cleared so that a later update cannot call into it, and the queue is emptied so
// that no waiting sheep starts.
void CaptureFlights::dispose() {
    for (const auto& slot : sheepSlots) {
        if (!slot) continue;
        slot->startCallback = nullptr;
        slot->finishedCallback = nullptr;
        if (auto sheep = std::dynamic_pointer_cast<Sheep>(slot->object)) sheep->dispose();
    }
    for (const auto& slot : coinSlots) {
        if (!slot) continue;
        slot->finishedCallback = nullptr;
    }
    waiting.clear();
}

}  // namespace tovinka::scenes::CaptureGame
