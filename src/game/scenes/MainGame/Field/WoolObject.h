#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/SpriteCommon.h"
#include "data/AnimationData.h"
#include "data/IFWoolView.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "scenes/MainGame/Field/FieldSpriteMasters.h"

namespace tovinka::scenes::MainGame::Field {

// One travelling token of the production line (raw wool, a yarn ball or a product): up to six picture
// layers that each loop on their own length, chosen by product, pose and direction, and a price label
// when it is sold. Owners push state into it; it never reads the token after initialize.
class WoolObject : public common::SpriteCommon, public data::IFWoolView {
    // What each frame reads comes first, on one cache line.
    bool disposed = false;
    bool animation = false;
    uint32_t currentFrame = 0;
    uint32_t maxFrame = 0;
    // Frames played but not yet shown: a run that draws nothing never places the layers.
    uint64_t unshownFrames = 0;
    data::AnimationLayerSetPtr bitmapDataSet;

public:
    static constexpr size_t layerNum = 6;
    static constexpr double SALES_Y = -100;

    // Kind 1's looks, raw wool standing to the right, six empty layers, not playing.
    explicit WoolObject(const FieldSpriteMasters& masters);

    // Takes the token's kind looks, product, pose and direction, and redraws.
    void initialize(const data::Wool& token) override;
    void update(std::string_view direction, std::string_view pose) override;
    void update(std::string_view direction, std::string_view pose, std::string_view productType);
    void changeProduct(std::string_view productType, bool isFinished) override;
    void changePose(std::string_view pose);
    // Applies the animation table and the mirror.
    void refresh();
    // Resumes where it stands; stop keeps the frame shown.
    void play() override;
    void stop() override;
    bool isPlaying() const { return animation; }
    void playLoop(bool updateBitmap = true) override;
    // Each call stacks one more coin and amount above the token.
    void showSales(double sales) override;
    void hideSales() override;
    void setPosition(double px, double py) override;
    void setVisible(bool visible) override { platform::DisplayObject::setVisible(visible); }
    void dispose() override;

    const data::AnimationLayerSetPtr& animationShown() const { return bitmapDataSet; }
    uint32_t frame() const { return currentFrame; }
    uint32_t frames() const { return maxFrame; }
    uint32_t layerIndex(size_t layer) const {
        children();
        return indexes[layer];
    }
    const platform::Bitmap& layerBitmap(size_t layer) const {
        children();
        return *bitmaps[layer];
    }
    const platform::Sprite& layerHolder(size_t layer) const {
        children();
        return *sprites[layer];
    }
    const platform::Sprite& salesLabel() const { return *salesSprite; }

    std::string pose = "stay";
    std::string direction = "right";
    std::string variety;
    std::string baseColor;
    std::string productType = "wool";
    bool isFinishedProduct = false;
    // Runs each time the overall counter wraps; the one-shot poses set it to stop.
    std::function<void()> endOfFrameCallback;

private:
    enum class Entry { Stop, Keep, Loop, Once, UnknownProduct };
    struct Choice {
        Entry entry = Entry::Keep;
        data::AnimationLayerSetPtr set;
    };

    Choice choose() const;
    Choice twoStage(const data::AnimationLayerSetPtr& walk, const data::AnimationLayerSetPtr& walk2,
                    const data::AnimationLayerSetPtr& walkV, const data::AnimationLayerSetPtr& hide) const;
    // Takes the animation, rewinds every layer and shows its first frame.
    void setup(data::AnimationLayerSetPtr set, std::function<void()> callback);
    // Shows the frames played since the layers were last read: each layer's entry of the last of them.
    void settleChildren() override;
    void draw();
    bool takeKindLooks(uint32_t sheepNo);

    FieldSpriteMasters masters;
    std::array<std::shared_ptr<platform::Sprite>, layerNum> sprites;
    std::array<std::shared_ptr<platform::Bitmap>, layerNum> bitmaps;
    std::array<uint32_t, layerNum> indexes{};
    std::array<lib::PicturePtr, layerNum> shownPictures;
    std::shared_ptr<platform::Sprite> salesSprite;
    const data::Wool* woolData = nullptr;
};

}  // namespace tovinka::scenes::MainGame::Field
