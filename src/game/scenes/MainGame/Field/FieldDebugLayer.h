#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace tovinka::data {
class FieldManager;
class Map;
}  // namespace tovinka::data
namespace tovinka::platform {
class Bitmap;
class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
struct Rect;
}  // namespace tovinka::platform

namespace tovinka::scenes::MainGame::Field {

// The developer overlay of the tile grid: every tile's kind as a tint and a short text, and each cell's
// row and column. Only the tiles on screen are drawn, into two pictures of the screen's size laid over
// the field, redrawn every 11th field frame.
class FieldDebugLayer {
public:
    // Frames between two redraws, plus one.
    static constexpr int32_t REFRESH_COUNT = 10;

    // The overlay goes on top of field's children, lined up with the tiles of sheepLayer.
    FieldDebugLayer(platform::DisplayObjectContainer& field, platform::DisplayObject& sheepLayer,
                    data::FieldManager& tiles);
    ~FieldDebugLayer();

    // Adds both pictures and draws them at once; nothing when on already.
    void enable();
    // Takes both pictures off and lets them go; nothing when off.
    void disable();
    // Counts frames while on and redraws on every 11th.
    void refreshStep();
    bool isOn() const { return gridHolder != nullptr; }
    // The first picture of the overlay on the field, for stacking children below it; null while off.
    platform::DisplayObject* bottom() const;
    // The tinted tiles and the labels (null while off).
    const std::shared_ptr<platform::Bitmap>& grid() const { return gridHolder; }
    const std::shared_ptr<platform::Bitmap>& labels() const { return labelHolder; }
    // How many distinct texts have been rendered.
    size_t renderedTexts() const { return textCache.size(); }

    // The joined marks of a tile: wall, sheep, wool, food, eating, stay, the four one-way marks, force and
    // " Func" for an arrival handler.
    static std::string tileText(const data::Map& tile);
    // The tint of a tile as 0xAARRGGBB.
    static uint32_t tileColor(const data::Map& tile, int32_t v, int32_t h);

private:
    void redraw();
    // The picture of a text, rendered once, at most one cell wide and tall below its offset.
    const std::shared_ptr<platform::BitmapData>& textPicture(const std::string& text);

    platform::DisplayObjectContainer& field;
    platform::DisplayObject& sheepLayer;
    data::FieldManager& tiles;
    std::shared_ptr<platform::Bitmap> gridHolder;
    std::shared_ptr<platform::Bitmap> labelHolder;
    std::unordered_map<std::string, std::shared_ptr<platform::BitmapData>> textCache;
    int32_t counter = 0;
};

}  // namespace tovinka::scenes::MainGame::Field
