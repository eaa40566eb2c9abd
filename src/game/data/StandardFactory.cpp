/*
 * Runs the timed conversion of wool tokens. A hook on an entry tile takes an arriving token off
 * the road and stores it, a delay counts the step's frames, and the end of the delay puts a stored
 * token out on the exit tile as the product. The tiles come from initialize, so it has to run
 * before update, which sets the hooks. A second step follows the same path with its own tiles,
 * time and flag. Clips only show the work, and tokens are processed without them too.
 */
#include "data/StandardFactory.h"

#include "Pro.h"
#include "data/FieldManager.h"
#include "data/IFFactoryClip.h"
#include "data/Wool.h"
#include "lib/delay/DelayProvider.h"
#include "platform/core/Log.h"

namespace tovinka::data {

StandardFactory::StandardFactory(FieldManager& manager, uint32_t facilityNo, std::string_view productType,
                                 bool is2StepFactory)
    : FieldFacility(facilityNo),
      productType(productType),
      delayProvider(&manager.delayProvider),
      is2StepFactory(is2StepFactory) {
    this->manager = &manager;
}

void StandardFactory::initialize(uint32_t processingFrame, uint32_t processing2Frame,
                                 const std::vector<FieldMapData::Point>& mapData) {
    const Pro& pro = manager->pro();
    level = pro.currentFactoryLevel(facilityNo);
    grade = pro.currentFactoryGrade(facilityNo);
    this->processingFrame = processingFrame;
    this->processing2Frame = processing2Frame;
    // Each step needs an entry and an exit, so two steps need four points.
    const size_t needed = is2StepFactory ? 4 : 2;
    // Returning here leaves the tile pointers null after construction, so update finds no tile to
    // hook.
    if (mapData.size() < needed) {
        platform::Log::write("StandardFactory " + std::to_string(facilityNo) + ": " +
                             std::to_string(mapData.size()) + " tiles given, " + std::to_string(needed) +
                             " needed; the workshop stays off the road");
        return;
    }
    entryPoint = manager->getMapFrom(mapData[0][0], mapData[0][1]);
    exitPoint = manager->getMapFrom(mapData[1][0], mapData[1][1]);
    if (!is2StepFactory) return;
    entryPoint2 = manager->getMapFrom(mapData[2][0], mapData[2][1]);
    exitPoint2 = manager->getMapFrom(mapData[3][0], mapData[3][1]);
}

void StandardFactory::update(uint32_t newLevel, uint32_t newGrade) {
    // Zero means keep, so a call without arguments only sets the hooks again and refreshes the
    // clips.
    if (newLevel != 0) level = newLevel;
    if (newGrade != 0) grade = newGrade;
    if (isUnlocked()) {
        // Assignment replaces the former callback, so repeated updates still leave one hook on the
        // tile.
        if (entryPoint)
            entryPoint->arrivedCallback = [this](FieldObject* object, Map*) {
                arrivedWoolAtEntryPoint(object);
            };
        if (entryPoint2) {
            entryPoint2->arrivedCallback = [this](FieldObject* object, Map*) {
                arrivedWoolAtEntryPoint2(object);
            };
        }
    }
    if (!hasClip) return;
    for (IFFactoryClip* clip : {mcFront, mcBack, mcFront2, mcBack2}) {
        if (clip) clip->refresh();
    }
}

void StandardFactory::setClips(IFFactoryClip* front, IFFactoryClip* back, IFFactoryClip* front2,
                               IFFactoryClip* back2) {
    hasClip = true;
    mcFront = front;
    mcBack = back;
    mcFront2 = front2;
    mcBack2 = back2;
    for (IFFactoryClip* clip : {mcFront, mcBack, mcFront2, mcBack2}) {
        if (clip) clip->setup(this, delayProvider);
    }
}

void StandardFactory::removeClips() {
    // Tokens already inside are not affected, since their pending delays run on and finish needs
    // no clip.
    hasClip = false;
    for (IFFactoryClip* clip : {mcFront, mcBack, mcFront2, mcBack2}) {
        if (clip) clip->dispose();
    }
    mcFront = mcBack = mcFront2 = mcBack2 = nullptr;
}

void StandardFactory::playLoop() {
    if (mcFront) mcFront->playLoop();
    if (mcBack) mcBack->playLoop();
}

Wool* StandardFactory::takeIn(FieldObject* object) {
    // This check is what makes the cast below valid; any other object stays on the road untouched.
    if (!object || object->attribute != FieldObject::WOOL) return nullptr;
    auto* token = static_cast<Wool*>(object);
    token->removeFromMap();
    token->setTargetMap(nullptr);
    token->hide();
    return token;
}

void StandardFactory::arrivedWoolAtEntryPoint(FieldObject* object) {
    Wool* token = takeIn(object);
    if (!token) return;
    // The token is stored before its delay starts, so that finish has one to take out.
    entryWool(token);
    start();
}

void StandardFactory::arrivedWoolAtEntryPoint2(FieldObject* object) {
    Wool* token = takeIn(object);
    if (!token) return;
    entryWool2(token);
    start2();
}

void StandardFactory::start() {
    if (hasClip) {
        if (mcBack) mcBack->entryAnimation();
        // A ball that arrives while the animation runs gets its own delay but does not start the
        // animation again. The first delay to end clears the flag: with a time of 100 and arrivals
        // at frames 0 and 40, it clears at frame 100.
        if (!isPlayingProcessingAnimation) {
            isPlayingProcessingAnimation = true;
            if (mcFront) mcFront->startProcessingAnimation();
            if (mcBack) mcBack->startProcessingAnimation();
        }
    }
    if (!delayProvider) return;
    // One delay runs for each arrival, and each finish takes out at most one token.
    delayProvider->newDelay(processingFrame, [this] {
        isPlayingProcessingAnimation = false;
        finish();
    });
}

void StandardFactory::start2() {
    // Unlike in start, the flag is also set while no clips are attached.
    if (!isPlayingProcessing2Animation) {
        isPlayingProcessing2Animation = true;
        if (hasClip) {
            if (mcFront2) mcFront2->startProcessingAnimation();
            if (mcBack2) mcBack2->startProcessingAnimation();
        }
    }
    if (!delayProvider) return;
    delayProvider->newDelay(processing2Frame, [this] {
        isPlayingProcessing2Animation = false;
        finish2();
    });
}

void StandardFactory::release(Wool* token, Map* exit, bool finished) {
    // Both token and exit must be non-null here. The token stays hidden until it stands on the
    // exit tile and carries its new product.
    token->processed(facilityNo, level, grade);
    token->moveMapAndMoveFinished(*exit);
    token->changeProduct(productType, finished);
    token->show();
}

void StandardFactory::finish() {
    Wool* token = outputNextWool();
    // In a two-step workshop the first step passes false, which marks the product as unfinished;
    // finish2 then passes true.
    if (token) release(token, exitPoint, !is2StepFactory);
}

void StandardFactory::finish2() {
    Wool* token = outputNextWool2();
    if (token) release(token, exitPoint2, true);
}

void StandardFactory::dispose() {
    FieldFacility::dispose();
    manager = nullptr;
    // With the provider gone, start and start2 return before they schedule anything.
    delayProvider = nullptr;
}

}  // namespace tovinka::data
