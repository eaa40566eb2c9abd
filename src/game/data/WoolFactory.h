#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "data/FieldFacility.h"
#include "data/FieldMapData.h"

namespace tovinka::lib::delay {
class DelayProvider;
}

namespace tovinka::data {

class IFWoolFactoryClip;
class Map;

// The wool factory of one pasture: each raw-wool token that enters comes out as a ball a fixed number
// of field frames later, oldest first, any number at once. It runs on the field's delays, not the
// pasture's, so a pasture that ticks its own delays faster still gets one ball per processing time.
class WoolFactory : public FieldFacility {
public:
    static constexpr uint32_t PROCESSING_FRAME = 63;

    WoolFactory(FieldManager& manager, uint32_t facilityNo);

    // Keeps the processing time and takes [entry, exit] from the pasture's table.
    void initialize(uint32_t processingFrame, const std::array<FieldMapData::Point, 2>& mapData);
    // Binds each clip given; the pastures give no front clip.
    void setClips(IFWoolFactoryClip* front, IFWoolFactoryClip* back);
    // Disposes and drops the clips.
    void removeClips();
    void playLoop();
    // Queues the token, records the factory on it and starts its processing time.
    void entryWool(Wool* token);
    // Hands the oldest token to the finished callback; its holder number is the callback's to clear.
    void finishedProcessing();
    // Whether another token is in work besides the one whose cycle just ended.
    bool shouldContinuousProcessing() const { return woolCount() > 1; }
    void dispose() override;

    IFWoolFactoryClip* mcFront = nullptr;
    IFWoolFactoryClip* mcBack = nullptr;
    bool hasClip = false;
    Map* entryPoint = nullptr;
    Map* exitPoint = nullptr;
    std::function<void(Wool* token)> processingFinishedCallback;

private:
    lib::delay::DelayProvider* delayProvider;
    uint32_t processingFrame = PROCESSING_FRAME;
};

}  // namespace tovinka::data
