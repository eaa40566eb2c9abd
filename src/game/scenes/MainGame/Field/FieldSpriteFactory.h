#pragma once

#include <cstdint>
#include <memory>

#include "scenes/MainGame/Field/FieldSpriteMasters.h"

namespace tovinka::data {
class IFGrassView;
class IFSheepView;
class IFWoolView;
class Sheep;
}  // namespace tovinka::data
namespace tovinka::platform {
class DisplayObject;
}

namespace tovinka::scenes::MainGame::Field {

class RainbowStone;

// Makes the field's sprites for the model's view factory, and finds the display object behind a view
// the model hands back, so the farm view can put it on a layer.
class FieldSpriteFactory {
public:
    explicit FieldSpriteFactory(const FieldSpriteMasters& masters) : masters(masters) {}

    std::shared_ptr<data::IFSheepView> createSheepView(const data::Sheep& sheep) const;
    std::shared_ptr<data::IFGrassView> createGrassView() const;
    std::shared_ptr<data::IFWoolView> createWoolView() const;
    std::shared_ptr<RainbowStone> createRainbowStone(uint32_t areaNo, uint32_t placeId, double x, double y) const;

    // The sprite behind a view made here; null for a view of another kind (with a log line).
    static std::shared_ptr<platform::DisplayObject> displayObjectOf(data::IFSheepView& view);
    static std::shared_ptr<platform::DisplayObject> displayObjectOf(data::IFGrassView& view);
    static std::shared_ptr<platform::DisplayObject> displayObjectOf(data::IFWoolView& view);

private:
    FieldSpriteMasters masters;
};

}  // namespace tovinka::scenes::MainGame::Field
