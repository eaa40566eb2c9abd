#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "interfaces/IFDisposable.h"
#include "lib/delay/Delay.h"
#include "platform/display/Sprite.h"

namespace tovinka::lib::delay {

// Calls functions after a number of passes, alone or as chains. The owner calls playLoop once per
// frame, so delays pause while the owner is not driven.
class DelayProvider : public interfaces::IFDisposable {
public:
    // With standalone the provider drives itself once per display frame instead of by its owner.
    explicit DelayProvider(bool standalone = false);
    ~DelayProvider() override;
    DelayProvider(const DelayProvider&) = delete;
    DelayProvider& operator=(const DelayProvider&) = delete;

    // Registers one delay and returns it; followers chained onto it later are not registered.
    // After dispose: a warning line and null. A fired delay that only the provider held is reused.
    std::shared_ptr<Delay> newDelay(uint32_t waitFrame, std::function<void()> func);
    // A chain link that waits waitFrame passes after previous has fired, or the first link of a new
    // chain when previous is null; not registered: hand the chain's last link to add(). Reuses a spare
    // delay when there is one, so a chain built every cycle allocates nothing in steady use.
    std::shared_ptr<Delay> chainLink(const std::shared_ptr<Delay>& previous, uint32_t waitFrame,
                                     std::function<void()> func);
    // Makes the spare pool full now, with list room for as many delays at once, so that a provider
    // driven every frame allocates nothing later while no more delays than that wait together.
    void reserveSpares();
    // Registers a whole chain given its last link: that link, then its predecessors back to the first.
    void add(const std::shared_ptr<Delay>& delay);
    // One pass: counts down every delay without a pending predecessor and fires those that are due.
    void playLoop();
    // Drops every delay; none of them runs afterwards, even when called from one of the callbacks.
    void dispose() override;

private:
    bool isDisposed() const { return !*alive; }
    // A spare delay made new again, or a new one.
    std::shared_ptr<Delay> takeSpare(uint32_t waitFrame, std::function<void()> func);

    // The frame-event source of a standalone provider.
    std::shared_ptr<platform::Sprite> dummySprite;
    std::vector<std::shared_ptr<Delay>> delayList;
    // Fired delays that nobody else holds, reused by newDelay so that steady use allocates nothing;
    // at most kSpareLimit are kept.
    static constexpr size_t kSpareLimit = 64;
    std::vector<std::shared_ptr<Delay>> spareDelays;
    std::vector<size_t> deleteIndexes;
    // False once disposed or destroyed; a pass keeps a copy so that it can tell after each callback
    // whether its provider is still there.
    std::shared_ptr<bool> alive;
};

}  // namespace tovinka::lib::delay
