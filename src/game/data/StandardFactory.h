#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/FieldFacility.h"
#include "data/FieldMapData.h"

namespace tovinka::lib::delay {
class DelayProvider;
}

namespace tovinka::data {

class FieldObject;
class IFFactoryClip;
class Map;

// One product workshop: a ball that walks onto its entry tile disappears and, a fixed number of field
// frames later, comes out of the exit tile as the product. Two-step workshops put out an unfinished
// product that the road carries to the second step. A closed workshop (level 0) has no hook on its
// entry tiles, so balls walk past it.
class StandardFactory : public FieldFacility {
public:
    StandardFactory(FieldManager& manager, uint32_t facilityNo, std::string_view productType,
                    bool is2StepFactory = false);

    // Takes level and grade from the player state, the step times and the tiles [entry, exit] or
    // [entry, exit, second entry, second exit].
    void initialize(uint32_t processingFrame, uint32_t processing2Frame,
                    const std::vector<FieldMapData::Point>& mapData);
    // A non-zero value replaces the level or grade; from level 1 the entry tiles get their hooks; the
    // clips are refreshed.
    void update(uint32_t newLevel = 0, uint32_t newGrade = 0);
    bool isUnlocked() const { return level >= 1; }
    bool is2Step() const { return is2StepFactory; }
    void setClips(IFFactoryClip* front, IFFactoryClip* back, IFFactoryClip* front2 = nullptr,
                  IFFactoryClip* back2 = nullptr);
    // Disposes and drops every clip.
    void removeClips();
    void playLoop();
    void start();
    void start2();
    void finish();
    void finish2();
    void dispose() override;

    IFFactoryClip* mcFront = nullptr;
    IFFactoryClip* mcBack = nullptr;
    IFFactoryClip* mcFront2 = nullptr;
    IFFactoryClip* mcBack2 = nullptr;
    bool hasClip = false;
    Map* entryPoint = nullptr;
    Map* exitPoint = nullptr;
    Map* entryPoint2 = nullptr;
    Map* exitPoint2 = nullptr;
    std::string productType;
    bool isPlayingProcessingAnimation = false;
    bool isPlayingProcessing2Animation = false;

private:
    void arrivedWoolAtEntryPoint(FieldObject* object);
    void arrivedWoolAtEntryPoint2(FieldObject* object);
    // Takes an arriving token off the road into the workshop.
    static Wool* takeIn(FieldObject* object);
    // Puts a token out of a step as the workshop's product.
    void release(Wool* token, Map* exit, bool finished);

    lib::delay::DelayProvider* delayProvider;
    uint32_t processingFrame = 0;
    uint32_t processing2Frame = 0;
    bool is2StepFactory;
};

}  // namespace tovinka::data
