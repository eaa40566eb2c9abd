#include "lib/delay/DelayProvider.h"

#include <utility>

#include "platform/core/Log.h"

namespace tovinka::lib::delay {
namespace {

constexpr const char* kDisposedWarning = "WARNING!!! おそらく DelayProvider はすでに dispose されている";

}  // namespace

DelayProvider::DelayProvider(bool standalone) : alive(std::make_shared<bool>(true)) {
    if (!standalone) return;
    dummySprite = std::make_shared<platform::Sprite>();
    dummySprite->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { playLoop(); });
}

DelayProvider::~DelayProvider() {
    *alive = false;
    if (dummySprite) dummySprite->removeAllEventListeners();
}

std::shared_ptr<Delay> DelayProvider::newDelay(uint32_t waitFrame, std::function<void()> func) {
    if (isDisposed()) {
        platform::Log::write(std::string("DelayProvider newDelay ") + kDisposedWarning);
        return nullptr;
    }
    std::shared_ptr<Delay> delay = takeSpare(waitFrame, std::move(func));
    delayList.push_back(delay);
    return delay;
}

std::shared_ptr<Delay> DelayProvider::chainLink(const std::shared_ptr<Delay>& previous, uint32_t waitFrame,
                                                std::function<void()> func) {
    std::shared_ptr<Delay> link = takeSpare(waitFrame, std::move(func));
    if (previous) {
        link->prev = previous;
        previous->next = link;
    }
    return link;
}

std::shared_ptr<Delay> DelayProvider::takeSpare(uint32_t waitFrame, std::function<void()> func) {
    if (spareDelays.empty()) return std::make_shared<Delay>(waitFrame, std::move(func));
    std::shared_ptr<Delay> delay = std::move(spareDelays.back());
    spareDelays.pop_back();
    delay->rearm(waitFrame, std::move(func));
    return delay;
}

void DelayProvider::reserveSpares() {
    delayList.reserve(kSpareLimit);
    deleteIndexes.reserve(kSpareLimit);
    spareDelays.reserve(kSpareLimit);
    while (spareDelays.size() < kSpareLimit) spareDelays.push_back(std::make_shared<Delay>(0, nullptr));
}

void DelayProvider::add(const std::shared_ptr<Delay>& delay) {
    if (isDisposed()) {
        platform::Log::write(std::string("DelayProvider add ") + kDisposedWarning);
        return;
    }
    for (std::shared_ptr<Delay> link = delay; link; link = link->prev) delayList.push_back(link);
}

void DelayProvider::playLoop() {
    if (isDisposed() || delayList.empty()) return;
    const std::shared_ptr<bool> live = alive;
    deleteIndexes.clear();

    // The length is read at every step: delays added by a callback count in this same pass.
    for (size_t i = 0; i < delayList.size(); ++i) {
        Delay& delay = *delayList[i];
        if (delay.prev) continue;
        if (delay.wait > 0) --delay.wait;
        if (delay.wait > 0) continue;

        // Keep the delay and its function alive through the call: the callback may dispose or
        // destroy this provider, which drops the list.
        const std::shared_ptr<Delay> fired = delayList[i];
        std::function<void()> func = std::move(fired->func);
        fired->func = nullptr;
        if (auto follower = fired->next.lock()) follower->prev.reset();
        fired->next.reset();
        deleteIndexes.push_back(i);
        if (func) {
            func();
            if (!*live) return;
        }
    }

    if (deleteIndexes.empty()) return;
    // The noted indexes ascend; close the gaps in one sweep.
    size_t write = deleteIndexes.front();
    size_t noted = 0;
    for (size_t read = write; read < delayList.size(); ++read) {
        if (noted < deleteIndexes.size() && deleteIndexes[noted] == read) {
            ++noted;
            // Chains are made outside the provider and fire into the pool too: it is bounded, or a
            // long run would keep every delay that ever fired.
            if (delayList[read].use_count() == 1 && spareDelays.size() < kSpareLimit) {
                spareDelays.push_back(std::move(delayList[read]));
            }
            continue;
        }
        delayList[write++] = std::move(delayList[read]);
    }
    delayList.resize(write);
}

void DelayProvider::dispose() {
    platform::Log::write("DelayProvider.dispose()");
    *alive = false;
    if (dummySprite) {
        dummySprite->removeAllEventListeners();
        dummySprite.reset();
    }
    delayList.clear();
    delayList.shrink_to_fit();
    spareDelays.clear();
    spareDelays.shrink_to_fit();
    deleteIndexes.clear();
}

}  // namespace tovinka::lib::delay
