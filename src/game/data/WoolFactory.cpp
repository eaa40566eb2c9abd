/*
 * Holds tokens in a queue for a fixed time: entryWool queues one and starts a delay for it, and
 * when a delay ends finishedProcessing takes the head of the queue and passes it to the callback.
 * The delay does not say which token it belongs to. The pairing holds because equal delays end in
 * order of entry, so the processing time must not change while tokens are in work.
 */
#include "data/WoolFactory.h"

#include "data/FieldManager.h"
#include "data/IFWoolFactoryClip.h"
#include "data/Wool.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::data {

WoolFactory::WoolFactory(FieldManager& manager, uint32_t facilityNo)
    : FieldFacility(facilityNo), delayProvider(&manager.delayProvider) {
    this->manager = &manager;
}

void WoolFactory::initialize(uint32_t processingFrame, const std::array<FieldMapData::Point, 2>& mapData) {
    this->processingFrame = processingFrame;
    entryPoint = manager->getMapFrom(mapData[0][0], mapData[0][1]);
    exitPoint = manager->getMapFrom(mapData[1][0], mapData[1][1]);
}

void WoolFactory::setClips(IFWoolFactoryClip* front, IFWoolFactoryClip* back) {
    hasClip = true;
    mcFront = front;
    mcBack = back;
    if (mcFront) mcFront->setup(this, delayProvider);
    if (mcBack) mcBack->setup(this, delayProvider);
}

void WoolFactory::removeClips() {
    hasClip = false;
    if (mcFront) mcFront->dispose();
    if (mcBack) mcBack->dispose();
    mcFront = nullptr;
    mcBack = nullptr;
}

void WoolFactory::playLoop() {
    if (mcFront) mcFront->playLoop();
    if (mcBack) mcBack->playLoop();
}

void WoolFactory::entryWool(Wool* token) {
    FieldFacility::entryWool(token);
    // The callback keeps a bare pointer to this factory, which therefore has to exist for as long
    // as the delay is pending.
    if (delayProvider) delayProvider->newDelay(processingFrame, [this] { finishedProcessing(); });
    if (hasClip && mcBack) mcBack->startProcessingAnimation(*token);
}

void WoolFactory::finishedProcessing() {
    Wool* token = woolQueue.dequeue();
    if (token && processingFinishedCallback) processingFinishedCallback(token);
}

void WoolFactory::dispose() {
    manager = nullptr;
    delayProvider = nullptr;
    FieldFacility::dispose();
}

}  // namespace tovinka::data
