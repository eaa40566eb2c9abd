#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/ClipCommon.h"
#include "data/IFFieldView.h"

namespace tovinka::data {
class FieldManager;
}

namespace tovinka::scenes::MainGame::Field {

class AmagoiWoolButton;
class AreaBack;
class AreaFront;
class Decoration;
class FactoryAreaBack;
class FactoryAreaFront;
class FieldDebugLayer;
class FieldSpriteFactory;
class GoldenSheepButton;
class RainbowStone;

// The farm's root clip: the five pastures (a back and a front clip each), the factory district, the
// layers of the grass, the sheep and tokens and the bleat marks, the landmark layer, the two reward
// buttons and the horizon marker, all placed in the art. The field model attaches to it as its view;
// the stones, the unlock buttons and the developer overlay go on top, in that order.
class Field : public common::ClipCommon, public data::IFFieldView {
public:
    static constexpr uint32_t AREA_COUNT = 5;

    // The build steps over the placed children: taps, transparent placeholders, the landmark layer and
    // the dispose bag.
    Field();
    ~Field() override;

    // What the field makes its stone views with and the tiles the overlay reads; both outlive the field.
    void setup(const FieldSpriteFactory* sprites, data::FieldManager* tiles);

    data::IFAreaClip* areaFront(uint32_t areaNo) override;
    data::IFAreaClip* areaBack(uint32_t areaNo) override;
    data::IFFactoryAreaClip* factoryAreaFront() override;
    data::IFFactoryAreaClip* factoryAreaBack() override;
    void addToSheepLayer(data::IFSheepView& view) override;
    void removeFromSheepLayer(data::IFSheepView& view) override;
    void addToSheepLayer(data::IFWoolView& view) override;
    void removeFromSheepLayer(data::IFWoolView& view) override;
    void addToGrassLayer(data::IFGrassView& view) override;
    void removeFromGrassLayer(data::IFGrassView& view) override;
    // Unlock buttons go above the stones and below the overlay.
    void addUnlockButton(data::IFMapUnlockButton& button) override;
    void removeUnlockButton(data::IFMapUnlockButton& button) override;
    // One view per pasture and place id, made on first request and put on top of the field, so they stack
    // in the order asked.
    data::IFRainbowStoneView* rainbowStoneView(uint32_t areaNo, uint32_t placeId) override;
    void removeRainbowStoneViews() override;
    void updateDecoration() override;
    // The landmark layer's frame, then the overlay's refresh step.
    void playLoop() override;

    // The developer overlay of the tile grid; switching it on twice or off while off changes nothing.
    void debug_enableDebugLayer();
    void debug_disableDebugLayer();
    // Works through the bag (pasture, district and landmark clips), then removes the children.
    void dispose() override;

    std::shared_ptr<platform::MovieClip> tapLayer, grassLayer, sheepLayer, sheepBleatLayer, horizontalLineMark;
    std::shared_ptr<AmagoiWoolButton> amagoiWoolButton;
    std::shared_ptr<GoldenSheepButton> goldenSheepButton;
    std::shared_ptr<Decoration> decoration;
    // Pastures 1 to 5 at index 0 to 4.
    std::array<std::shared_ptr<AreaBack>, AREA_COUNT> areaBacks;
    std::array<std::shared_ptr<AreaFront>, AREA_COUNT> areaFronts;
    std::shared_ptr<FactoryAreaBack> factoryAreaBackClip;
    std::shared_ptr<FactoryAreaFront> factoryAreaFrontClip;
    // The stone views in the order they were asked for.
    std::vector<std::shared_ptr<RainbowStone>> stones;
    // The overlay while it has been switched on once (null before).
    const FieldDebugLayer* debugLayer() const { return debugLayer_.get(); }

private:
    // Puts a sprite made by the sprite factory on a layer, or takes it off.
    template <typename View>
    void addTo(platform::MovieClip* layer, View& view);
    template <typename View>
    void removeFrom(platform::MovieClip* layer, View& view);
    std::shared_ptr<platform::MovieClip> layer(const char* name);

    const FieldSpriteFactory* sprites = nullptr;
    data::FieldManager* tiles = nullptr;
    std::unique_ptr<FieldDebugLayer> debugLayer_;
};

}  // namespace tovinka::scenes::MainGame::Field
