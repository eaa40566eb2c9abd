/*
 * Draws a developer grid over the field as two screen-sized bitmaps: tile colours and marks below,
 * row and column numbers above. enable creates both holders and draws at once, refreshStep counts
 * its calls and redraws at intervals, and disable removes the holders. redraw measures where the
 * sheep layer lies on the screen to find the cells in view. The field, sheep layer and tiles are
 * held by reference and must outlive this object.
 */
#include "scenes/MainGame/Field/FieldDebugLayer.h"

#include <algorithm>
#include <cmath>

#include "data/FieldManager.h"
#include "data/FieldObject.h"
#include "data/Map.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace tovinka::scenes::MainGame::Field {

namespace {

using data::FieldObject;

constexpr double kCell = data::FieldManager::MAP_BOX_SIZE;
constexpr double kTextTop = 15;
constexpr double kFontSize = 12;
// Below this many pixels a 12-point text is unreadable and is left out.
constexpr double kSmallestText = 4;

// The screen in stage coordinates: the stage's drawn extent, or the design area off stage.
platform::Rect screenRect(const platform::DisplayObject& node) {
    const platform::Stage* stage = node.stage();
    if (!stage) return {0, 0, platform::Stage::DESIGN_WIDTH, platform::Stage::DESIGN_HEIGHT};
    const double w = stage->stageWidth(), h = stage->stageHeight();
    // The stage is taken as centred on the design area, so one that is 100 units wider starts at x
    // = -50.
    return {(platform::Stage::DESIGN_WIDTH - w) / 2, (platform::Stage::DESIGN_HEIGHT - h) / 2, w, h};
}

std::shared_ptr<platform::TextField> makeText(const std::string& text) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = "ＭＳ ゴシック, IPAGothic, DejaVu Sans";
    format.size = kFontSize;
    format.color = 0xffffff;
    field->setDefaultTextFormat(format);
    field->setAutoSize(platform::TextFieldAutoSize::Left);
    field->setText(text);
    return field;
}

}  // namespace

FieldDebugLayer::FieldDebugLayer(platform::DisplayObjectContainer& field, platform::DisplayObject& sheepLayer,
                                 data::FieldManager& tiles)
    : field(field), sheepLayer(sheepLayer), tiles(tiles) {}

FieldDebugLayer::~FieldDebugLayer() {
    disable();
}

std::string FieldDebugLayer::tileText(const data::Map& tile) {
    // The order of this list is the order of the marks, so a tile with the wool and food bits
    // reads 糸草.
    static const std::pair<uint32_t, const char*> marks[] = {
        {FieldObject::WALL, "壁"},      {FieldObject::SHEEP, "羊"},     {FieldObject::WOOL, "糸"},
        {FieldObject::FOOD, "草"},      {FieldObject::EAT, "★"},       {FieldObject::STAY, "S"},
        {FieldObject::UP_ONLY, "↑"},   {FieldObject::DOWN_ONLY, "↓"}, {FieldObject::LEFT_ONLY, "←"},
        {FieldObject::RIGHT_ONLY, "→"}, {FieldObject::FORCE, "!"}};
    std::string text;
    for (const auto& [bit, mark] : marks) {
        if (tile.contains(bit)) text += mark;
    }
    if (tile.arrivedCallback) text += " Func";
    return text;
}

uint32_t FieldDebugLayer::tileColor(const data::Map& tile, int32_t v, int32_t h) {
    // Colours carry alpha in the top byte, here 112 of 255 or about 44% black. The wall is tested
    // first, so a wall tile with a one-way bit is still shaded as a wall.
    if (tile.contains(FieldObject::WALL)) return 112u << 24;
    if (tile.contains(FieldObject::UP_ONLY | FieldObject::DOWN_ONLY | FieldObject::LEFT_ONLY | FieldObject::RIGHT_ONLY))
        return (48u << 24) | 0x0000ff;
    // Gives a checkerboard: row 3, column 4 sums to 7 and is tinted white, while column 5 sums to
    // 8 and is tinted blue.
    return (v + h) % 2 == 0 ? ((16u << 24) | 0x0000ff) : ((16u << 24) | 0xffffff);
}

platform::DisplayObject* FieldDebugLayer::bottom() const {
    return gridHolder.get();
}

void FieldDebugLayer::enable() {
    if (isOn()) return;
    gridHolder = std::make_shared<platform::Bitmap>();
    labelHolder = std::make_shared<platform::Bitmap>(nullptr, true);
    // The grid is added first and so lies lowest; Field places unlock buttons under it through
    // bottom().
    for (const auto& holder : {gridHolder, labelHolder}) {
        holder->setMouseEnabled(false);
        field.addChild(holder);
    }
    // Starting at the limit makes the refreshStep below draw immediately.
    counter = REFRESH_COUNT;
    refreshStep();
}

void FieldDebugLayer::disable() {
    if (!isOn()) return;
    for (const auto& holder : {gridHolder, labelHolder}) {
        if (holder->parent() == &field) field.removeChild(holder.get());
    }
    gridHolder.reset();
    labelHolder.reset();
}

void FieldDebugLayer::refreshStep() {
    if (!isOn()) return;
    // After a redraw, REFRESH_COUNT calls pass without drawing and the next one draws, so the
    // period is REFRESH_COUNT + 1 calls.
    if (counter < REFRESH_COUNT) {
        ++counter;
        return;
    }
    counter = 0;
    redraw();
}

const std::shared_ptr<platform::BitmapData>& FieldDebugLayer::textPicture(const std::string& text) {
    auto cached = textCache.find(text);
    if (cached != textCache.end()) return cached->second;
    auto label = makeText(text);
    // At least one pixel for the bitmap, at most one cell wide, and no taller than the room left
    // under kTextTop, so marks cannot spill into the next cell. The picture is unscaled; redraw
    // scales it.
    const int w = std::max(1, static_cast<int>(std::min(kCell, std::ceil(label->width()))));
    const int h = std::max(1, static_cast<int>(std::min(kCell - kTextTop, std::ceil(label->height()))));
    auto picture = std::make_shared<platform::BitmapData>(w, h, true, 0);
    picture->draw(*label);
    return textCache.emplace(text, std::move(picture)).first->second;
}

void FieldDebugLayer::redraw() {
    const platform::Rect screen = screenRect(field);
    const int width = std::max(1, static_cast<int>(std::ceil(screen.width)));
    const int height = std::max(1, static_cast<int>(std::ceil(screen.height)));
    // The holders cover the screen exactly, whatever the camera did to the field.
    const platform::Point origin = field.globalToLocal({screen.x, screen.y});
    const platform::Point unit = field.globalToLocal({screen.x + 1, screen.y});
    // Length of one screen pixel in field units: with the field zoomed to twice its size this is
    // 0.5, which cancels the zoom.
    const double toField = std::hypot(unit.x - origin.x, unit.y - origin.y);
    for (const auto& holder : {gridHolder, labelHolder}) {
        holder->setX(origin.x);
        holder->setY(origin.y);
        holder->setScaleX(toField);
        holder->setScaleY(toField);
    }
    auto grid = std::make_shared<platform::BitmapData>(width, height, true, 0);
    auto labels = std::make_shared<platform::BitmapData>(width, height, true, 0);

    const platform::Point zero = sheepLayer.localToGlobal({0, 0});
    const platform::Point one = sheepLayer.localToGlobal({kCell, 0});
    const double cellPixels = std::hypot(one.x - zero.x, one.y - zero.y);
    const double scale = cellPixels / kCell;
    // A layer scaled to nothing would lead to a division by zero below; the new bitmaps then stay
    // empty.
    if (cellPixels > 0) {
        const double left = zero.x - screen.x, top = zero.y - screen.y;
        // Gives the index of the cell at the screen's near edge, or at the far edge when the
        // screen size is subtracted first. With 50-pixel cells, left at -120 and a width of 640,
        // columns run from 2 to 15 before the map limits apply.
        const auto firstOf = [&](double from) { return static_cast<int32_t>(std::floor(-from / cellPixels)); };
        const int32_t h0 = std::max(0, firstOf(left));
        const int32_t v0 = std::max(0, firstOf(top));
        const int32_t h1 = std::min(data::FieldManager::MAP_HORIZONTAL, firstOf(left - width));
        const int32_t v1 = std::min(data::FieldManager::MAP_VERTICAL, firstOf(top - height));
        const bool withText = kFontSize * scale >= kSmallestText;
        for (int32_t v = v0; v <= v1; ++v) {
            for (int32_t h = h0; h <= h1; ++h) {
                const data::Map* tile = tiles.getMapFrom(v, h);
                if (!tile) continue;
                const double x = std::floor(left + h * cellPixels), y = std::floor(top + v * cellPixels);
                // Both edges are floored from cell indices, so neighbours share an edge without
                // gap or overlap: 10.5-pixel cells starting at 0 come out 10 and 11 wide.
                const double next = std::floor(left + (h + 1) * cellPixels);
                const double below = std::floor(top + (v + 1) * cellPixels);
                grid->fillRect({x, y, next - x, below - y}, tileColor(*tile, v, h));
                if (!withText) continue;
                const platform::Matrix place = platform::Matrix::scaling(scale, scale).concat(
                    platform::Matrix::translation(left + h * cellPixels, top + v * cellPixels));
                const std::string text = tileText(*tile);
                if (!text.empty()) {
                    // The drop of kTextTop is applied before the scale, so it shrinks and grows
                    // with the cell.
                    const platform::Matrix below15 =
                        platform::Matrix::translation(0, kTextTop).concat(place);
                    platform::Bitmap picture(textPicture(text));
                    grid->draw(picture, &below15);
                }
                platform::Bitmap label(textPicture(std::to_string(v) + "," + std::to_string(h)));
                labels->draw(label, &place);
            }
        }
    }
    // Both bitmaps were made afresh for this pass, so marks of tiles that have changed or left the
    // screen vanish with the old ones.
    gridHolder->setBitmapData(std::move(grid));
    labelHolder->setBitmapData(std::move(labels));
}

}  // namespace tovinka::scenes::MainGame::Field
