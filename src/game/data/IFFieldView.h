#pragma once

#include <cstdint>

namespace tovinka::data {

class IFAreaClip;
class IFFactoryAreaClip;
class IFGrassView;
class IFMapUnlockButton;
class IFRainbowStoneView;
class IFSheepView;
class IFWoolView;

// The farm view's root clip as the model sees it while views are attached: its pasture and district
// clips, its sheep and grass layers, and its own frame.
class IFFieldView {
public:
    virtual ~IFFieldView() = default;
    // The front or back clip of pasture 1 to 5; null for another number or a clip the art lacks.
    virtual IFAreaClip* areaFront(uint32_t areaNo) = 0;
    virtual IFAreaClip* areaBack(uint32_t areaNo) = 0;
    // The district's two clips; null when the art lacks them.
    virtual IFFactoryAreaClip* factoryAreaFront() = 0;
    virtual IFFactoryAreaClip* factoryAreaBack() = 0;
    // Adds a sprite on top of the sheep layer (drawing order is the order of adding), or takes it off
    // when the layer holds it.
    virtual void addToSheepLayer(IFSheepView& view) = 0;
    virtual void removeFromSheepLayer(IFSheepView& view) = 0;
    // The same for token sprites, which share the sheep layer.
    virtual void addToSheepLayer(IFWoolView& view) = 0;
    virtual void removeFromSheepLayer(IFWoolView& view) = 0;
    // The same for the grass layer.
    virtual void addToGrassLayer(IFGrassView& view) = 0;
    virtual void removeFromGrassLayer(IFGrassView& view) = 0;
    // Puts an unlock button on top of the root clip, or takes it off.
    virtual void addUnlockButton(IFMapUnlockButton& button) = 0;
    virtual void removeUnlockButton(IFMapUnlockButton& button) = 0;
    // The stone view of place 0 to 9 of pasture 1 to 5, on the root clip above the layers; null when the
    // art has none there.
    virtual IFRainbowStoneView* rainbowStoneView(uint32_t areaNo, uint32_t placeId) = 0;
    // Takes every stone view off the root clip; the model has let them go.
    virtual void removeRainbowStoneViews() = 0;
    // The landmark clip shows the owned landmarks and clears the covers of unlocked places.
    virtual void updateDecoration() = 0;
    // One frame of the landmark animations.
    virtual void playLoop() = 0;
};

}  // namespace tovinka::data
